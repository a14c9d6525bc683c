/*
 * Sends a file in pieces and counts the progress on the gauge and the status bar after each piece.
 * The window handles its messages after each piece as well. A hook sees each piece before it is
 * written; the checksumming variant uses that hook to feed the CRC register.
 */
#include "download/PacketSender.h"

#include "download/Crc16.h"
#include "download/StatusText.h"

namespace vorn::download {
namespace {

bool pumpsAfter(PumpAfterWrite rule, bool wholePacket) {
  return rule == PumpAfterWrite::AfterEveryWrite ||
         (rule == PumpAfterWrite::AfterPackets && wholePacket);
}

}  // namespace

TransferOutcome sendPackets(const OperatorWindow& window, port::PrinterPort& port, ByteSpan file,
                            const PacketPlan& plan, const PieceObserver& beforeWrite) {
  const auto total = static_cast<std::int64_t>(file.size());
  // The bytes that fill whole packets: 1300 bytes with 512-byte packets give 1024, so the last 276
  // go out one byte per write.
  const std::int64_t inWholePackets = total - total % plan.packetSize;
  // An empty file leaves no count of its own; an earlier transfer's count would be wrong here.
  if (total == 0) {
    window.session.StatusText = byteCountText(0);
    window.chrome.setStatusBarText(window.session.StatusText);
  }
  std::int64_t position = 0;
  while (position < total) {
    const bool wholePacket = position < inWholePackets;
    const ByteSpan piece =
        file.subspan(static_cast<std::size_t>(position),
                     wholePacket ? static_cast<std::size_t>(plan.packetSize) : 1);
    if (beforeWrite) beforeWrite(piece);
    // The leftover pieces are a single byte, so they always take single writes; only the packet at
    // position 0 can be sent byte by byte.
    const bool byteByByte = !wholePacket || (plan.firstPacketByteByByte && position == 0);
    std::int64_t sent = 0;
    const bool sentAll =
        byteByByte ? sendEachByte(port, piece, sent) : sendAtOnce(port, piece, sent);
    // Counts the bytes this piece confirmed: a stop 100 bytes into the packet at 1024 reports
    // 1124.
    if (!sentAll) return {false, position + sent};
    if (pumpsAfter(plan.pumpAfterWrite, wholePacket)) window.chrome.processMessages();
    position += static_cast<std::int64_t>(piece.size());
    showBytesSent(window, position);
    window.chrome.processMessages();
  }
  return {true, total};
}

TransferOutcome sendPacketsWithCrc(const OperatorWindow& window, port::PrinterPort& port,
                                   ByteSpan file, const PacketPlan& plan,
                                   std::uint16_t& crcRegister) {
  crcRegister = kCrc16Start;
  return sendPackets(window, port, file, plan, [&crcRegister](ByteSpan piece) {
    crcRegister = Crc16Steps(crcRegister, piece);
  });
}

}  // namespace vorn::download
