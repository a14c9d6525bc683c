/*
 * Sends a whole firmware download on an open port: the lead runs with their pauses, then the image
 * in checksummed packets, then the checksum bytes and the trailer, each part split into writes as
 * the stream says. A lead run may open the progress window partway. A stop anywhere returns how
 * far the transfer got.
 */
#include "download/FirmwareStream.h"

#include "download/FirmwareFormat.h"
#include "download/StatusText.h"

namespace vorn::download {
namespace {

bool sendPart(port::PrinterPort& port, ByteSpan bytes, PartWrites writes, std::int64_t& sent) {
  return writes == PartWrites::ByteByByte ? sendEachByte(port, bytes, sent)
                                          : sendAtOnce(port, bytes, sent);
}

bool sendLead(const OperatorWindow& window, port::PrinterPort& port,
              const std::vector<LeadRun>& lead, std::int64_t imageSize) {
  std::int64_t sent = 0;
  for (const LeadRun& run : lead) {
    if (run.pauseBefore.count() > 0) window.platform.sleep(run.pauseBefore);
    // A failed lead run ends the download at once, and the caller is told that no image bytes
    // went.
    if (!sendPart(port, run.bytes, run.writes, sent)) return false;
    if (run.opensProgress) showTransferStart(window, imageSize);
  }
  return true;
}

}  // namespace

TransferOutcome sendFirmwareStream(const OperatorWindow& window, port::PrinterPort& port,
                                   ByteSpan image, const FirmwareStream& stream) {
  const auto total = static_cast<std::int64_t>(image.size());
  if (!sendLead(window, port, stream.lead, total)) return {false, 0};

  std::uint16_t crcRegister = 0;
  const TransferOutcome imageOutcome =
      sendPacketsWithCrc(window, port, image, stream.plan, crcRegister);
  if (!imageOutcome.complete) return imageOutcome;

  std::int64_t sent = 0;
  if (!sendPart(port, crcWireBytes(crcRegister), stream.tail, sent)) return {false, total, sent};
  if (stream.afterChecksum) stream.afterChecksum(crcRegister);
  // Each send overwrites `sent`, so the checksum bytes are added back: a stop after 10 trailer
  // bytes reports kChecksumBytes + 10 after the image.
  if (!sendPart(port, firmwareTrailer(), stream.tail, sent))
    return {false, total, kChecksumBytes + sent};
  return {true, total};
}

}  // namespace vorn::download
