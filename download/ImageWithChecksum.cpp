/*
 * Sends the image in checksummed packets, then its CRC bytes and the trailer. Both go out one byte
 * per write or in one write each, as `tail` asks.
 */
#include "download/ImageWithChecksum.h"

#include "download/FirmwareFormat.h"

namespace vorn::download {

TransferOutcome sendImageWithChecksum(const OperatorWindow& window, port::PrinterPort& port,
                                      ByteSpan image, const PacketPlan& plan, TailWrites tail,
                                      const std::function<void(std::uint16_t)>& afterChecksum) {
  const auto total = static_cast<std::int64_t>(image.size());
  std::uint16_t crcRegister = 0;
  const TransferOutcome imageOutcome = sendPacketsWithCrc(window, port, image, plan, crcRegister);
  if (!imageOutcome.complete) return imageOutcome;

  const auto send = [&port, tail](ByteSpan bytes, std::int64_t& sent) {
    return tail == TailWrites::ByteByByte ? sendEachByte(port, bytes, sent)
                                          : sendAtOnce(port, bytes, sent);
  };
  std::int64_t sent = 0;
  if (!send(crcWireBytes(crcRegister), sent)) return {false, total, sent};
  if (afterChecksum) afterChecksum(crcRegister);
  // `sent` is overwritten by each send, so the checksum bytes are added back to count all that
  // followed the image.
  if (!send(firmwareTrailer(), sent)) return {false, total, kChecksumBytes + sent};
  return {true, total};
}

}  // namespace vorn::download
