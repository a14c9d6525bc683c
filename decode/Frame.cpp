/*
 * Judges and names decoded frames. isRight requires a placed, whole, well-formed frame with no
 * rule breaks; the two firmware kinds also need a found checksum equal to the computed one and a
 * full trailer. problems lists the same faults in words.
 */
#include "decode/Frame.h"

#include <algorithm>

namespace vorn::decode {

bool hasChecksum(FrameKind kind) {
  return kind == FrameKind::Firmware || kind == FrameKind::DlFirmware;
}

bool isRight(const Frame& frame) {
  if (frame.kind == FrameKind::Unplaced || frame.truncated || frame.malformed) return false;
  if (!frame.breaks.empty()) return false;
  if (!hasChecksum(frame.kind)) return true;
  // A missing crcFound fails even if both would be equal.
  return frame.crcFound && frame.crcFound == frame.crcExpected &&
         frame.trailerFound == kTrailerLength;
}

bool allComplete(const std::vector<Frame>& frames) {
  return std::all_of(frames.begin(), frames.end(), isRight);
}

std::vector<Frame> rawDownload(std::uint64_t captureSize) {
  // An empty capture gives no frames, so allComplete then holds.
  if (captureSize == 0) return {};
  Frame raw;
  raw.kind = FrameKind::RawData;
  raw.length = captureSize;
  return {raw};
}

std::vector<std::string_view> problems(const Frame& frame) {
  std::vector<std::string_view> found;
  if (frame.kind == FrameKind::Unplaced) found.emplace_back("cannot be placed");
  if (frame.truncated) found.emplace_back("truncated");
  if (frame.malformed) found.emplace_back("malformed");
  if (frame.crcFound && frame.crcFound != frame.crcExpected) found.emplace_back("CRC wrong");
  // A truncated frame reports only "truncated", not also "trailer wrong".
  if (frame.crcFound && !frame.truncated && frame.trailerFound < kTrailerLength) {
    found.emplace_back("trailer wrong");
  }
  for (const RuleBreak rule : frame.breaks) found.push_back(describe(rule));
  return found;
}

std::string_view kindName(FrameKind kind) {
  switch (kind) {
    case FrameKind::CarriageReturns:
      return "carriage-returns";
    case FrameKind::Firmware:
      return "firmware";
    case FrameKind::DlFirmware:
      return "dl-firmware";
    case FrameKind::Font:
      return "font";
    case FrameKind::CodeTable:
      return "code-table";
    case FrameKind::Command:
      return "command";
    case FrameKind::TextLine:
      return "text-line";
    case FrameKind::RawData:
      return "raw-data";
    case FrameKind::Unplaced:
      return "unplaced";
  }
  // Reached only for a value outside the named kinds.
  return "unplaced";
}

}  // namespace vorn::decode
