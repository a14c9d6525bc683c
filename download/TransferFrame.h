#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"
#include "download/PortWrites.h"
#include "download/TransferGuard.h"
#include "port/PrinterPort.h"

namespace vorn::download {

// What every operation that writes to the printer does around its own bytes: one stream at a
// time, the chosen port opened (or its failure told), the window's Close command off while the
// port is open, the file read whole, and at the end the port closed, the Close command back and a
// stopped transfer told with its count. Whatever way the operation leaves, the port is closed and
// the Close command is back.
class TransferFrame : private port::WaitWatcher {
 public:
  enum class CloseCommand { OffWhileOpen, Untouched };

  explicit TransferFrame(const OperatorWindow& window,
                         CloseCommand closeCommand = CloseCommand::OffWhileOpen);
  ~TransferFrame() override;
  TransferFrame(const TransferFrame&) = delete;
  TransferFrame& operator=(const TransferFrame&) = delete;

  // False while another stream holds the printer; the operation then does nothing.
  bool ready() const { return guard_.held(); }

  // How the operation stands: Busy or NothingChosen until it gets further, then what the frame
  // saw (a refusal, a port that did not open, a stop, completion).
  Outcome outcome() const { return outcome_; }
  // Tells the operator why the file or its name cannot go, and ends with a refusal.
  Outcome refuse(std::string_view message);

  // Refuses, with a message, a file whose size on disk the headers cannot carry. True if refused.
  bool refuseOversize(const std::string& path);
  // Opens the port of the window's choice; when it fails, tells `failureText` with the cause.
  bool openPort(std::string_view failureText);
  // The whole file. When it cannot be read (or has grown too large), the port is closed, the
  // Close command is back and the operator is told.
  std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);

  port::PrinterPort& port() { return port_; }

  // Closes the port and gives the Close command back.
  void closePort();
  // What the far end made of a transfer that wrote `written` (see afterDelivery): one that went
  // out whole waits for the far end to take it; a stopped one looks at what it left.
  TransferOutcome delivered(TransferOutcome written, std::int64_t bytesAfterFile = 0);
  // Ends a transfer of `total` file bytes followed by `bytesAfterFile` more: a transfer that went
  // out whole is done only once the far end has taken it (Drain); then closes the port. A stopped
  // transfer, or one whose far end did not take it all, also hides the progress window and tells
  // the operator how much of the file the far end took. True when complete.
  bool finish(TransferOutcome outcome, std::int64_t total, std::int64_t bytesAfterFile = 0);

 private:
  // While the port waits: the progress follows what the printer confirmed and the window stays
  // alive.
  void waiting(std::uint32_t confirmed, std::chrono::milliseconds waited) override;

  const OperatorWindow window_;
  CloseCommand closeCommand_;
  TransferGuard guard_;

  port::PrinterPort port_;
  bool closeCommandOff_ = false;
  Outcome outcome_;
};

}  // namespace vorn::download
