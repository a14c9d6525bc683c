#include "download/FirmwareDownload.h"

#include <string>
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

constexpr int kLargestPacketSize = 2048;

int usablePacketSize(int packetSize) {
  return packetSize >= 1 && packetSize <= kLargestPacketSize ? packetSize
                                                             : kDefaultFirmwarePacketSize;
}

bool isCommandLineMode(const std::vector<std::string>& arguments) {
  return arguments.size() == 1 || arguments.size() == 2;
}

std::string firmwareFileName(OperatorWindow& window, bool commandLine) {
  if (commandLine) return window.arguments().front();
  return window.chooseFile(kFirmwareFileFilter, window.executableFolder()).value_or("");
}

// Whole packets after the first go in one write each. The first packet and the remainder that
// fills no packet go one byte per write.
TransferOutcome sendImage(OperatorWindow& window, port::PrinterPort& port, ByteSpan image,
                          int packetSize, std::uint16_t& crcRegister) {
  const auto total = static_cast<std::int64_t>(image.size());
  const std::int64_t inWholePackets = total - total % packetSize;
  std::int64_t position = 0;
  while (position < total) {
    const bool wholePacket = position < inWholePackets;
    const ByteSpan piece = image.subspan(position, wholePacket ? packetSize : 1);
    crcRegister = Crc16Steps(crcRegister, piece);
    std::int64_t sent = 0;
    const bool sentAll = wholePacket && position > 0 ? sendAtOnce(port, piece, sent)
                                                     : sendEachByte(port, piece, sent);
    if (!sentAll) return {false, position + sent};
    position += static_cast<std::int64_t>(piece.size());
    showBytesSent(window, position);
    window.processMessages();
  }
  return {true, total};
}

TransferOutcome sendFirmware(OperatorWindow& window, port::PrinterPort& port, ByteSpan image,
                             int packetSize) {
  const auto total = static_cast<std::int64_t>(image.size());
  std::int64_t sent = 0;
  if (!sendEachByte(port, firmwarePreamble(total), sent)) return {false, 0};

  std::uint16_t crcRegister = kCrc16Start;
  showTransferStart(window, total);
  const TransferOutcome imageOutcome = sendImage(window, port, image, packetSize, crcRegister);
  if (!imageOutcome.complete) return imageOutcome;

  if (!sendEachByte(port, crcWireBytes(crcRegister), sent)) return {false, total};
  // An empty image leaves no count of its own; an earlier transfer's count would be wrong here.
  if (total == 0) setStatusText(byteCountText(0));
  window.setStatusBarText(StatusText() + "  CRC=" + crcHexText(crcRegister));
  if (!sendEachByte(port, firmwareTrailer(), sent)) return {false, total};
  return {true, total};
}

}  // namespace

void downloadFirmware(OperatorWindow& window, int packetSize) {
  const TransferGuard guard;
  if (!guard.held()) return;
  const int usedPacketSize = usablePacketSize(packetSize);
  const bool commandLine = isCommandLineMode(window.arguments());
  const std::string path = firmwareFileName(window, commandLine);
  if (path.empty() || refuseOversizeFirmware(window, path)) return;

  port::PrinterPort port(window.platform());
  if (!port.Open(window.GetPortCode())) {
    reportOpenFailure(window, kOpenPortFailed, port);
    return;
  }
  window.setCloseCommandEnabled(false);
  const auto image = readFileBytes(path);
  if (!image || static_cast<std::int64_t>(image->size()) > kMaxFirmwareImageSize) {
    port.Close();
    window.setCloseCommandEnabled(true);
    window.showMessage(image ? firmwareTooLargeText(path) : cannotOpenFileText(path));
    return;
  }

  const TransferOutcome outcome = sendFirmware(window, port, *image, usedPacketSize);
  port.Close();
  window.progress().hide();
  window.setCloseCommandEnabled(true);
  if (!outcome.complete) {
    reportStoppedDownload(window, outcome.fileBytesSent, static_cast<std::int64_t>(image->size()),
                          port.lastError());
    return;
  }
  if (commandLine) window.postClose();
}

}  // namespace vorn::download
