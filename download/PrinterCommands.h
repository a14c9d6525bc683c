#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"
#include "download/PortFailure.h"
#include "download/PortWrites.h"

namespace vorn::download {

// The four digits of the channel access code that follow "pw=".
inline constexpr std::array<char, 4> kChannelAccessCode = {'4', '7', '1', '9'};

// Lets a window guard the clicked button: `afterOpen` runs once the port has opened, `atEnd`
// after the port is closed again. Neither runs when the port fails to open.
struct CommandHooks {
  std::function<void()> afterOpen;
  std::function<void()> atEnd;
};

enum class ReadState { Idle, Reading };

// "Command stopped (<cause>): <sent> of <total> bytes were sent.", "at most <sent>" when the far
// end could not tell what it took.
std::string stoppedCommandText(const TransferOutcome& outcome, std::int64_t total,
                               platform::IoError cause);

// Each command opens the window's chosen port, shows its failure text and sends nothing when that
// fails, writes its bytes, and closes the port again. A write that does not go out whole ends the
// command, and the operator is told how much of it went.
Outcome InitializePrinter(const OperatorWindow& window);
Outcome InitializeCutter(const OperatorWindow& window);
// One write per line with CR LF appended; characters go out one byte each, untouched.
Outcome SendLines(const OperatorWindow& window, const std::vector<std::string>& lines);
Outcome ChangeMode(const OperatorWindow& window);
// Channel text "0", "25" or "49": eight writes, each followed by a 300 ms wait.
Outcome SendChannelSequence(const OperatorWindow& window, std::string_view channel,
                            const CommandHooks& hooks = {});
// Starts or stops the device's reading; returns the new state (unchanged when the port fails or
// the command did not go out whole).
// `outcome`, when given, receives how the command ended.
ReadState ToggleRead(const OperatorWindow& window, ReadState current,
                     const CommandHooks& hooks = {}, Outcome* outcome = nullptr);

}  // namespace vorn::download
