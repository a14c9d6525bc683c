#include "decode/SlotFrames.h"

#include <algorithm>
#include <string_view>

#include "decode/FrameStart.h"
#include "decode/WireReader.h"

namespace vorn::decode {

namespace {

// Far above any name a sender fits in its header buffer; keeps a stray marker from making the
// decoder search a whole capture for the header's end.
constexpr std::size_t kMaxHeaderText = 1024;
constexpr std::size_t kSizeDigits = 10;

bool isHeaderText(std::uint8_t byte) {
  return byte >= 0x20 && byte != 0x7F && byte != '\r';
}
bool isSlotLetter(std::uint8_t byte) {
  return byte > 0x20 && byte < 0x7F;
}

// The rest of the header line up to its CR: "<name>,<size>"; the name may hold commas itself.
Match readNameAndSize(WireReader& reader, Frame& frame) {
  const auto bytes = reader.takeWhile(isHeaderText, kMaxHeaderText);
  const std::string text(bytes.begin(), bytes.end());
  if (reader.atEnd()) return Match::Short;
  if (reader.peek() != '\r') return Match::No;
  reader.take(1);

  const std::size_t comma = text.rfind(',');
  const std::string_view size =
      comma == std::string::npos ? std::string_view() : std::string_view(text).substr(comma + 1);
  const bool sizeIsNumber =
      !size.empty() && size.size() <= kSizeDigits &&
      std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!sizeIsNumber) return Match::No;
  frame.name = text.substr(0, comma);
  std::uint64_t announced = 0;
  for (const char digit : size)
    announced = announced * 10 + static_cast<std::uint64_t>(digit - '0');
  frame.announced = announced;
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
  if (!isSlotLetter(reader.peek())) {
    endsAt(*frame, reader, Match::No);
    return frame;
  }
  frame->slot = static_cast<char>(reader.take(1)[0]);
  if (endsAt(*frame, reader, readNameAndSize(reader, *frame))) return frame;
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
