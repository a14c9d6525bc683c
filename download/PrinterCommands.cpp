#include "download/PrinterCommands.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>

#include "download/TransferFrame.h"
#include "port/PrinterPort.h"

namespace vorn::download {
namespace {

using namespace std::chrono_literals;
constexpr auto kCommandWait = 300ms;

// A command is a few writes, each optionally followed by the printer's settling time.
struct CommandWrites {
  std::vector<std::string> writes;
  bool waitAfterEach = false;
};

std::int64_t totalSize(const CommandWrites& command) {
  std::int64_t total = 0;
  for (const std::string& text : command.writes) total += static_cast<std::int64_t>(text.size());
  return total;
}

// Sends every write; stops at the first one that does not go out whole. True when all went.
bool sendWrites(const OperatorWindow& window, port::PrinterPort& port, const CommandWrites& command,
                std::int64_t& sent) {
  sent = 0;
  for (const std::string& text : command.writes) {
    std::int64_t confirmed = 0;
    const bool whole = sendAtOnce(
        port, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, confirmed);
    sent += confirmed;
    if (!whole) return false;
    if (command.waitAfterEach) window.platform.sleep(kCommandWait);
  }
  return true;
}

// Opens the chosen port and sends the command on it; on failure shows `failureText` instead. A
// command that does not go out whole is told with its count. Does nothing while a file transfer
// holds the printer.
Outcome sendCommand(const OperatorWindow& window, std::string_view failureText,
                    const CommandHooks& hooks, const CommandWrites& command) {
  TransferFrame frame(window, TransferFrame::CloseCommand::Untouched);
  if (!frame.ready() || !frame.openPort(failureText)) return frame.outcome();
  if (hooks.afterOpen) hooks.afterOpen();
  std::int64_t sent = 0;
  const bool written = sendWrites(window, frame.port(), command, sent);
  const TransferOutcome outcome = frame.delivered({written, sent});
  frame.closePort();
  if (!outcome.complete) {
    window.messages.showMessage(
        stoppedCommandText(outcome, totalSize(command), frame.port().lastError()));
  }
  if (hooks.atEnd) hooks.atEnd();
  return outcome.complete ? Outcome::Completed : Outcome::Stopped;
}

// The password command, put together at run time so the code never sits in the binary as text.
std::string accessCommand() {
  std::string command;
  command.push_back('p');
  command.push_back('w');
  command.push_back('=');
  for (char digit : kChannelAccessCode) command.push_back(digit);
  command.push_back('\r');
  return command;
}

}  // namespace

std::string stoppedCommandText(const TransferOutcome& outcome, std::int64_t total,
                               platform::IoError cause) {
  return "Command stopped (" + std::string(platform::describe(cause)) +
         "): " + (outcome.atMost ? "at most " : "") + std::to_string(outcome.fileBytesSent) +
         " of " + std::to_string(total) + " bytes were sent.";
}

Outcome InitializePrinter(const OperatorWindow& window) {
  return sendCommand(window, kOpenPortFailed, {}, {{"^Z\r\n"}});
}

Outcome InitializeCutter(const OperatorWindow& window) {
  return sendCommand(window, kOpenPortFailed, {}, {{"^D1,5\r\n"}});
}

Outcome SendLines(const OperatorWindow& window, const std::vector<std::string>& lines) {
  CommandWrites command;
  for (const std::string& line : lines) command.writes.push_back(line + "\r\n");
  return sendCommand(window, kOpenPortFailed, {}, command);
}

Outcome ChangeMode(const OperatorWindow& window) {
  return sendCommand(window, kCantOpenPort, {}, {{"~~OBLOOPMZXPTECTIAN\r\n"}});
}

Outcome SendChannelSequence(const OperatorWindow& window, std::string_view channel,
                            const CommandHooks& hooks) {
  CommandWrites command{
      {"\x10\x04\r", accessCommand(), "chan=" + std::string(channel) + "\r", "hop=0\r"}, true};
  for (char power : {'0', '1', '2', '3'})
    command.writes.push_back(std::string("txp") + power + "=350\r");
  return sendCommand(window, kOpenPortFailed, hooks, command);
}

ReadState ToggleRead(const OperatorWindow& window, ReadState current, const CommandHooks& hooks,
                     Outcome* outcome) {
  const CommandWrites command = current == ReadState::Idle
                                    ? CommandWrites{{"\x10\x04\r", "rl\r"}, true}
                                    : CommandWrites{{"\r"}, true};
  const Outcome sent = sendCommand(window, kOpenPortFailed, hooks, command);
  if (outcome) *outcome = sent;
  if (sent != Outcome::Completed) return current;
  return current == ReadState::Idle ? ReadState::Reading : ReadState::Idle;
}

}  // namespace vorn::download
