/*
 * Decodes the two firmware downloads, which differ only in their headers. decodeChecked reads the
 * decimal size, passes it with the kind's largest image to announceSize, and records where the
 * image starts. It then reads the image, checksum and trailer in that order, and stops at the
 * first part that runs out of data. The checksum computed here is compared with the one found by
 * isRight.
 */
#include "decode/FirmwareFrames.h"

#include <string_view>

#include "decode/Checksum.h"
#include "decode/FrameStart.h"
#include "decode/SizeField.h"
#include "decode/WireReader.h"

namespace vorn::decode {

namespace {

void readImage(WireReader& reader, Frame& frame) {
  const auto image = reader.take(*frame.announced);
  frame.found = image.size();
  // A short image is truncated and gets no expected checksum.
  if (frame.found < *frame.announced) {
    frame.truncated = true;
    return;
  }
  frame.crcExpected = checksumRegister(image);
}

void readChecksum(WireReader& reader, Frame& frame) {
  const auto bytes = reader.take(2);
  if (bytes.size() < 2) {
    frame.truncated = true;
    return;
  }
  frame.crcFound = registerFromWire(bytes[0], bytes[1]);
}

// The trailer ends at the first byte out of sequence, so that a frame cut short by the next
// download is not made to swallow that download's start.
void readTrailer(WireReader& reader, Frame& frame) {
  // Each trailer byte equals its own index. For example, after 0x00 and 0x01 only 0x02 continues
  // it.
  while (frame.trailerFound < kTrailerLength && !reader.atEnd() &&
         reader.peek() == frame.trailerFound) {
    reader.take(1);
    ++frame.trailerFound;
  }
  // Truncated only when the data ran out. A wrong byte leaves the frame whole with a short
  // trailer, which problems reports as "trailer wrong".
  frame.truncated = frame.trailerFound < kTrailerLength && reader.atEnd();
}

std::optional<Frame> decodeChecked(std::span<const std::uint8_t> data, std::size_t at,
                                   FrameKind kind, std::string_view marker,
                                   std::string_view headerEnd, std::uint64_t largestImage) {
  WireReader reader(data, at);
  auto frame = openFrame(reader, kind, marker);
  if (!frame || frame->truncated) return frame;
  std::string_view size;
  if (endsAt(*frame, reader, reader.decimal(kSizeDigits, size))) return frame;
  if (endsAt(*frame, reader, reader.literal(headerEnd))) return frame;
  announceSize(*frame, size, largestImage);
  frame->bodyOffset = reader.position();
  readImage(reader, *frame);
  // Each later part is read only when the earlier ones were complete.
  if (!frame->truncated) readChecksum(reader, *frame);
  if (!frame->truncated) readTrailer(reader, *frame);
  finish(*frame, reader);
  return frame;
}

}  // namespace

std::optional<Frame> decodeFirmware(std::span<const std::uint8_t> data, std::size_t at) {
  return decodeChecked(data, at, FrameKind::Firmware, "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,",
                       "\r\n\r\r", kLargestSize);
}

std::optional<Frame> decodeDlFirmware(std::span<const std::uint8_t> data, std::size_t at) {
  return decodeChecked(data, at, FrameKind::DlFirmware, "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,",
                       "\r", kLargestDlModeImage);
}

}  // namespace vorn::decode
