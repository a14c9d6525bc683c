#include "download/FirmwareRepeat.h"

#include <chrono>
#include <vector>

#include "download/Crc16.h"
#include "download/FileBytes.h"
#include "download/FirmwareFile.h"
#include "download/FirmwareFormat.h"
#include "download/PortFailure.h"
#include "download/PortWrites.h"
#include "download/StatusText.h"
#include "download/TransferGuard.h"
#include "download/TransferStop.h"

namespace vorn::download {
namespace {

using std::chrono::milliseconds;

constexpr int kRepeatPacketSize = 64;
constexpr milliseconds kPauseBeforeHeader{50};
constexpr milliseconds kPauseBetweenPasses{3000};

// Every whole packet, the first one too, goes in one write; the remainder one byte per write.
TransferOutcome sendRepeatImage(OperatorWindow& window, port::PrinterPort& port, ByteSpan image,
                                std::uint16_t& crcRegister) {
  const auto total = static_cast<std::int64_t>(image.size());
  const std::int64_t inWholePackets = total - total % kRepeatPacketSize;
  std::int64_t position = 0;
  while (position < total) {
    const ByteSpan piece =
        image.subspan(position, position < inWholePackets ? kRepeatPacketSize : 1);
    crcRegister = Crc16Steps(crcRegister, piece);
    std::int64_t sent = 0;
    if (!sendAtOnce(port, piece, sent)) return {false, position + sent};
    window.processMessages();
    position += static_cast<std::int64_t>(piece.size());
    showBytesSent(window, position);
    window.processMessages();
  }
  return {true, total};
}

TransferOutcome sendRepeatPass(OperatorWindow& window, port::PrinterPort& port, ByteSpan image) {
  const auto total = static_cast<std::int64_t>(image.size());
  window.platform().sleep(kPauseBeforeHeader);
  std::int64_t sent = 0;
  if (!sendEachByte(port, firmwarePreamble(total), sent)) return {false, 0};

  std::uint16_t crcRegister = kCrc16Start;
  showTransferStart(window, total);
  const TransferOutcome imageOutcome = sendRepeatImage(window, port, image, crcRegister);
  if (!imageOutcome.complete) return imageOutcome;

  if (!sendEachByte(port, crcWireBytes(crcRegister), sent)) return {false, total};
  if (!sendEachByte(port, firmwareTrailer(), sent)) return {false, total};
  return {true, total};
}

}  // namespace

void repeatFirmwareDownload(OperatorWindow& window,
                            const std::function<void(const std::string&)>& setButtonCaption) {
  const TransferGuard guard;
  if (!guard.held()) return;
  const std::string path =
      window.chooseFile(kFirmwareFileFilter, window.executableFolder()).value_or("");
  if (path.empty()) return;

  port::PrinterPort port(window.platform());
  for (int pass = 1;; ++pass) {
    setButtonCaption("Continue " + std::to_string(pass + 1));
    if (refuseOversizeFirmware(window, path)) return;
    if (!port.Open(window.GetPortCode())) {
      reportOpenFailure(window, kOpenPortFailed, port);
      return;
    }
    // Read afresh on every pass: a file changed between passes goes in its new form.
    const auto image = readFileBytes(path);
    if (!image || static_cast<std::int64_t>(image->size()) > kMaxFirmwareImageSize) {
      port.Close();
      window.showMessage(image ? firmwareTooLargeText(path) : cannotOpenFileText(path));
      return;
    }
    const TransferOutcome outcome = sendRepeatPass(window, port, *image);
    port.Close();
    window.progress().hide();
    if (!outcome.complete) {
      reportStoppedDownload(window, outcome.fileBytesSent, static_cast<std::int64_t>(image->size()),
                            port.lastError());
      return;
    }
    window.platform().sleep(kPauseBetweenPasses);
  }
}

}  // namespace vorn::download
