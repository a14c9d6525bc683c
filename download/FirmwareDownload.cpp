/*
 * Sends a firmware image, picked in a dialog or named for an unattended run. It refuses oversize
 * files, opens the port, reads the image, then sends preamble, packets, checksum and trailer. The
 * checksum is appended to the status bar. On a finished transfer the progress window is hidden,
 * and an unattended run asks the window to close.
 */
#include "download/FirmwareDownload.h"

#include <string>
#include <vector>

#include "download/FirmwareFormat.h"
#include "download/FirmwareStream.h"
#include "download/PacketSender.h"
#include "download/PortFailure.h"
#include "download/StatusText.h"
#include "download/TransferFrame.h"

namespace vorn::download {
namespace {

constexpr int kLargestPacketSize = 2048;

// Sizes from 1 to 2048 are kept; 0, negatives or 4096 become kDefaultFirmwarePacketSize.
int usablePacketSize(int packetSize) {
  return packetSize >= 1 && packetSize <= kLargestPacketSize ? packetSize
                                                             : kDefaultFirmwarePacketSize;
}

std::string firmwareFileName(const OperatorWindow& window,
                             const std::optional<std::string>& unattended) {
  // The unattended name is used as given, even when empty, and then stops the download before the
  // port opens.
  if (unattended) return *unattended;
  return window.choices.chooseFile(kFirmwareFileFilter, window.choices.executableFolder())
      .value_or("");
}

// 20 CRs and the header byte by byte, the image in packets (the first one byte by byte), its
// checksum, and the 128-byte trailer. The status bar ends with the checksum.
TransferOutcome sendFirmware(const OperatorWindow& window, port::PrinterPort& port, ByteSpan image,
                             int packetSize) {
  const auto total = static_cast<std::int64_t>(image.size());
  // The whole preamble is one lead part. The plan's true asks for the first packet byte by byte
  // with no message handling after writes.
  const FirmwareStream stream{
      .lead = {{.bytes = firmwarePreamble(total), .opensProgress = true}},
      .plan = {packetSize, true, PumpAfterWrite::Never},
      .afterChecksum =
          [&window](std::uint16_t crcRegister) {
            // Appends the register to the session's status text, so 0x0ABC adds "  CRC=ABC". The
            // window is captured by reference but used only during this call.
            window.chrome.setStatusBarText(window.session.StatusText +
                                           "  CRC=" + crcHexText(crcRegister));
          },
  };
  return sendFirmwareStream(window, port, image, stream);
}

}  // namespace

Outcome downloadFirmware(const OperatorWindow& window, int packetSize,
                         const std::optional<std::string>& unattendedFile) {
  TransferFrame frame(window);
  if (!frame.ready()) return frame.outcome();
  const std::string path = firmwareFileName(window, unattendedFile);
  // An oversize file or a cancelled dialog stops before the port is opened.
  if (path.empty() || frame.refuseOversize(path) || !frame.openPort(kOpenPortFailed))
    return frame.outcome();
  const auto image = frame.readFile(path);
  if (!image) return frame.outcome();

  const TransferOutcome outcome =
      sendFirmware(window, frame.port(), *image, usablePacketSize(packetSize));
  // When finish reports false, the progress window is not hidden and an unattended run does not
  // close.
  if (!frame.finish(outcome, static_cast<std::int64_t>(image->size()), kBytesAfterImage))
    return frame.outcome();
  window.progress.hide();
  if (unattendedFile) window.chrome.postClose();
  return frame.outcome();
}

}  // namespace vorn::download
