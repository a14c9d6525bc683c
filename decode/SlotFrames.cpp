#include "decode/SlotFrames.h"

#include <string_view>

#include "decode/FrameStart.h"
#include "decode/SizeField.h"
#include "decode/WireReader.h"

namespace vorn::decode {

namespace {

// The printer reads the header, from its CR LF to its closing CR, into a 72-byte buffer with a
// terminating zero.
constexpr std::size_t kLongestHeader = 71;
// A longer header is still read to its end, so that it is reported as too long; up to this far,
// so that a stray marker does not make the decoder search a whole capture for the end.
constexpr std::size_t kMaxHeaderText = 1024;

bool isHeaderText(std::uint8_t byte) {
  return byte >= 0x20 && byte != 0x7F && byte != '\r';
}
// Any visible character is read as a slot, so that the rest of the header is still read.
bool isSlotCharacter(std::uint8_t byte) {
  return byte > 0x20 && byte < 0x7F;
}

// The rest of the header line up to its CR: "<name>,<size>"; the name may hold commas itself.
Match readNameAndSize(WireReader& reader, Frame& frame) {
  const auto bytes = reader.takeWhile(isHeaderText, kMaxHeaderText);
  if (reader.atEnd()) return Match::Short;
  if (reader.peek() != '\r') return Match::No;
  reader.take(1);

  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t comma = text.rfind(',');
  if (comma == std::string_view::npos || !isSizeText(text.substr(comma + 1))) return Match::No;
  frame.name = text.substr(0, comma);
  announceSize(frame, text.substr(comma + 1), kLargestSize);
  return Match::Yes;
}

std::optional<Frame> decodeSlotted(std::span<const std::uint8_t> data, std::size_t at,
                                   FrameKind kind, std::string_view marker) {
  WireReader reader(data, at);
  auto frame = openFrame(reader, kind, marker);
  if (!frame || frame->truncated) return frame;
  if (reader.atEnd()) {
    endsAt(*frame, reader, Match::Short);
    return frame;
  }
  if (!isSlotCharacter(reader.peek())) {
    endsAt(*frame, reader, Match::No);
    return frame;
  }
  frame->slot = static_cast<char>(reader.take(1)[0]);
  if (frame->slot < 'A' || frame->slot > 'Z') frame->breaks.push_back(RuleBreak::SlotNotLetter);
  if (endsAt(*frame, reader, readNameAndSize(reader, *frame))) return frame;
  if (reader.position() - at > kLongestHeader) frame->breaks.push_back(RuleBreak::HeaderTooLong);
  frame->bodyOffset = reader.position();
  frame->found = reader.take(*frame->announced).size();
  frame->truncated = frame->found < *frame->announced;
  finish(*frame, reader);
  return frame;
}

}  // namespace

std::optional<Frame> decodeFont(std::span<const std::uint8_t> data, std::size_t at) {
  return decodeSlotted(data, at, FrameKind::Font, "\r\n~H,TTF,");
}

std::optional<Frame> decodeCodeTable(std::span<const std::uint8_t> data, std::size_t at) {
  return decodeSlotted(data, at, FrameKind::CodeTable, "\r\n~H,TTF_TABLE,");
}

}  // namespace vorn::decode
