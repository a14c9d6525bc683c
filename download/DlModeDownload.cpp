/*
 * Sends a firmware image of at most 256 KiB in DL mode. The size is checked both before and after
 * reading, then the port is opened, and wake-up carriage returns, a header, packets, checksum and
 * trailer go out through sendFirmwareStream. A finished transfer starts the red countdown and the
 * window's timer.
 */
#include "download/DlModeDownload.h"

#include <chrono>
#include <vector>

#include "download/Countdown.h"
#include "download/FileBytes.h"
#include "download/FirmwareFormat.h"
#include "download/FirmwareStream.h"
#include "download/PacketSender.h"
#include "download/PortFailure.h"
#include "download/StatusText.h"
#include "download/TransferFrame.h"

namespace vorn::download {
namespace {

// The pause comes between the 5 and the 20 carriage returns.
constexpr std::chrono::milliseconds kPauseAfterWakeUp{50};
// 512-byte packets, the first one written whole, with messages handled after every write.
constexpr PacketPlan kDlModePlan{512, false, PumpAfterWrite::AfterEveryWrite};

std::vector<std::uint8_t> carriageReturns(std::size_t count) {
  return std::vector<std::uint8_t>(count, '\r');
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// 5 CRs, a pause, 20 CRs and the header, each run in one write; the file in packets; the
// checksum and the 128-byte trailer in one write each.
TransferOutcome sendDlMode(const OperatorWindow& window, port::PrinterPort& port, ByteSpan file) {
  const auto total = static_cast<std::int64_t>(file.size());
  // Only the first part opens the progress window, so the gauge appears as the wake-up bytes
  // start.
  const FirmwareStream stream{
      .lead = {{.bytes = carriageReturns(5), .writes = PartWrites::AtOnce, .opensProgress = true},
               {.bytes = carriageReturns(20),
                .writes = PartWrites::AtOnce,
                .pauseBefore = kPauseAfterWakeUp},
               {.bytes = bytesOf(dlModeHeader(total)), .writes = PartWrites::AtOnce}},
      .plan = kDlModePlan,
      .tail = PartWrites::AtOnce,
  };
  return sendFirmwareStream(window, port, file, stream);
}

// 262144 bytes is accepted; 262145 is refused.
bool tooLargeForDlMode(std::uintmax_t size) {
  return size > static_cast<std::uintmax_t>(kDlModeLargestFile);
}

}  // namespace

// The size goes in as decimal text, so 1000 gives "...UPDATADLMODE,1000" then CR.
std::string dlModeHeader(std::int64_t fileSize) {
  return "\r\n~~INTERNALCOMMANDU,UPDATADLMODE," + std::to_string(fileSize) + "\r";
}

Outcome downloadDlFirmware(const OperatorWindow& window) {
  TransferFrame frame(window);
  if (!frame.ready()) return frame.outcome();
  const std::string path =
      window.choices.chooseFile(kDlModeFileFilter, window.choices.executableFolder()).value_or("");
  if (path.empty()) return frame.outcome();
  // Told before reading, so that a huge file is not read only to be refused.
  if (tooLargeForDlMode(fileSizeOf(path).value_or(0))) return frame.refuse(kDlModeTooLarge);
  const auto file = frame.readFile(path);
  if (!file) return frame.outcome();
  // Checked again on the bytes actually read. A size that could not be told counts as 0 and passes
  // the first check, and the file may have grown before the read.
  if (tooLargeForDlMode(file->size())) return frame.refuse(kDlModeTooLarge);
  // The port is opened only once the image has been accepted.
  if (!frame.openPort(kCantOpenPort)) return frame.outcome();

  const TransferOutcome outcome = sendDlMode(window, frame.port(), *file);
  // kBytesAfterImage lets finish account for the checksum and trailer. Hiding the window is left
  // to the countdown's last tick.
  if (frame.finish(outcome, static_cast<std::int64_t>(file->size()), kBytesAfterImage)) {
    startCountdown(window.progress);
    window.chrome.startCountdownTimer(kCountdownInterval);
  }
  return frame.outcome();
}

}  // namespace vorn::download
