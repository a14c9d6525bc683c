#include "decode/StreamDecoder.h"

#include <algorithm>
#include <optional>

#include "decode/CommandFrames.h"
#include "decode/FirmwareFrames.h"
#include "decode/LeadRules.h"
#include "decode/SlotFrames.h"

namespace vorn::decode {

namespace {

constexpr std::uint8_t kCr = '\r';
constexpr std::uint8_t kLf = '\n';
constexpr std::uint8_t kDle = 0x10;

class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> data) : data_(data) {}

  // The frame starting at `at`, or nothing when no frame starts there.
  std::optional<Frame> frameAt(std::size_t at) {
    switch (data_[at]) {
      case kCr:
        return crFrame(at);
      case '~':
        if (nextIs(at, 'O')) return orTextLine(decodeFirmware(data_, at), at);
        if (nextIs(at, '~')) return orTextLine(decodeCommand(data_, at), at);
        break;
      case '^':
        if (nextIs(at, 'Z') || nextIs(at, 'D')) return orTextLine(decodeCommand(data_, at), at);
        break;
      case kDle:
        if (nextIs(at, 0x04)) return decodeCommand(data_, at);
        break;
      default:
        break;
    }
    return textLine(at);
  }

  // The first position at or after `from` where a frame may start: a byte that begins a marker or
  // a command, or a text byte past the text that a failed line attempt has already read. Text
  // before that point would fail at the same byte, so every byte is looked at a bounded number
  // of times.
  std::size_t nextCandidate(std::size_t from) const {
    while (from < data_.size() && !mayStartFrame(from)) ++from;
    return from;
  }

 private:
  bool mayStartFrame(std::size_t at) const {
    const std::uint8_t byte = data_[at];
    if (byte == kCr || byte == kDle || byte == '~' || byte == '^') return true;
    return at >= noTextBefore_ && isText(byte);
  }

  // The second byte decides which decoders can match, so that the search does not try them all
  // on every byte that could begin a frame. A marker cut off after its first byte is no frame.
  bool nextIs(std::size_t at, std::uint8_t byte) const {
    return at + 1 < data_.size() && data_[at + 1] == byte;
  }

  std::optional<Frame> orTextLine(std::optional<Frame> frame, std::size_t at) {
    return frame ? frame : textLine(at);
  }

  std::optional<Frame> crFrame(std::size_t at) {
    if (!nextIs(at, kLf)) return carriageReturns(at);
    if (auto frame = decodeDlFirmware(data_, at)) return frame;
    if (auto frame = decodeFont(data_, at)) return frame;
    if (auto frame = decodeCodeTable(data_, at)) return frame;
    if (auto line = decodeTextLine(data_, at); line.frame) return line.frame;
    return carriageReturns(at);
  }

  // A CR right before an LF is left to the frame that CR LF begins.
  Frame carriageReturns(std::size_t at) const {
    const auto crs = std::find_if(data_.begin() + static_cast<std::ptrdiff_t>(at), data_.end(),
                                  [](std::uint8_t byte) { return byte != kCr; });
    std::size_t end = static_cast<std::size_t>(crs - data_.begin());
    if (end < data_.size() && data_[end] == kLf && end - at > 1) --end;
    Frame frame;
    frame.kind = FrameKind::CarriageReturns;
    frame.offset = at;
    frame.length = end - at;
    return frame;
  }

  // Remembers where a failed line attempt stopped, so a long stretch of text without CR LF is
  // read once rather than once for every byte of it.
  std::optional<Frame> textLine(std::size_t at) {
    if (at < noTextBefore_ || !isText(data_[at])) return std::nullopt;
    std::size_t end = at;
    while (end < data_.size() && isText(data_[end])) ++end;
    if (end + 1 >= data_.size() || data_[end] != kCr || data_[end + 1] != kLf) {
      noTextBefore_ = end;
      return std::nullopt;
    }
    auto line = decodeTextLine(data_, at);
    if (!line.frame) noTextBefore_ = line.failedAt;
    return line.frame;
  }

  std::span<const std::uint8_t> data_;
  std::size_t noTextBefore_ = 0;
};

// Frames are judged against their neighbours as they are placed, while both are at hand.
void place(std::vector<Frame>& frames, Frame frame) {
  frames.push_back(std::move(frame));
  judgeNeighbours(frames.size() > 1 ? &frames[frames.size() - 2] : nullptr, &frames.back());
}

Frame unplaced(std::size_t from, std::size_t to) {
  Frame frame;
  frame.kind = FrameKind::Unplaced;
  frame.offset = from;
  frame.length = to - from;
  return frame;
}

}  // namespace

std::vector<Frame> decodeStream(std::span<const std::uint8_t> stream) {
  std::vector<Frame> frames;
  Decoder decoder(stream);
  // Bytes before this belong to frames; any between it and the next frame are unplaced.
  std::size_t placedTo = 0;
  std::size_t at = 0;
  while (at < stream.size()) {
    auto frame = decoder.frameAt(at);
    if (!frame || frame->length == 0) {
      at = decoder.nextCandidate(at + 1);
      continue;
    }
    if (placedTo < at) place(frames, unplaced(placedTo, at));
    at += frame->length;
    placedTo = at;
    place(frames, std::move(*frame));
  }
  if (placedTo < stream.size()) place(frames, unplaced(placedTo, stream.size()));
  judgeNeighbours(frames.empty() ? nullptr : &frames.back(), nullptr);
  return frames;
}

}  // namespace vorn::decode
