#include "decode/StreamDecoder.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "decode/CommandFrames.h"
#include "decode/FirmwareFrames.h"
#include "decode/SlotFrames.h"

namespace vorn::decode {

namespace {

constexpr std::uint8_t kCr = '\r';
constexpr std::uint8_t kLf = '\n';
constexpr std::uint8_t kDle = 0x10;

// Every frame that does not begin with CR or text has a CR within this many bytes of its start
// (the change-mode word has the longest lead, 19 bytes).
constexpr std::size_t kMaxCrLead = 32;

class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> data) : data_(data) {}

  // The frame starting at `at`, or nothing when no frame starts there.
  std::optional<Frame> frameAt(std::size_t at) {
    switch (data_[at]) {
      case kCr:
        return crFrame(at);
      case '~':
        if (auto frame = decodeFirmware(data_, at)) return frame;
        if (auto frame = decodeCommand(data_, at)) return frame;
        break;
      case '^':
      case kDle:
        if (auto frame = decodeCommand(data_, at)) return frame;
        break;
      default:
        break;
    }
    return textLine(at);
  }

  // After `from - 1` turned out to start no frame: the next position where one might. Past junk
  // the next frame is a text line running up to the next CR or begins shortly before it (or, cut
  // off, shortly before the end), so the bytes in between need not be tried one by one.
  std::size_t nextCandidate(std::size_t from) const {
    const auto* begin = data_.data();
    const auto* cr =
        static_cast<const std::uint8_t*>(std::memchr(begin + from, kCr, data_.size() - from));
    const std::size_t crAt = cr != nullptr ? static_cast<std::size_t>(cr - begin) : data_.size();
    std::size_t textStart = crAt;
    while (cr != nullptr && textStart > from && isText(data_[textStart - 1])) --textStart;
    const std::size_t leadStart = crAt - from > kMaxCrLead ? crAt - kMaxCrLead : from;
    return std::min(textStart, leadStart);
  }

 private:
  std::optional<Frame> crFrame(std::size_t at) {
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
  // scanned once rather than once for every byte of it.
  std::optional<Frame> textLine(std::size_t at) {
    if (at < noTextBefore_ || !(isText(data_[at]) || data_[at] == kCr)) return std::nullopt;
    auto line = decodeTextLine(data_, at);
    if (!line.frame) noTextBefore_ = line.failedAt;
    return line.frame;
  }

  std::span<const std::uint8_t> data_;
  std::size_t noTextBefore_ = 0;
};

Frame unplaced(std::size_t from, std::size_t to) {
  Frame frame;
  frame.kind = FrameKind::Unplaced;
  frame.offset = from;
  frame.length = to - from;
  return frame;
}

bool isFramedDownloadOrCommand(const Frame& frame) {
  switch (frame.kind) {
    case FrameKind::Firmware:
    case FrameKind::DlFirmware:
    case FrameKind::Font:
    case FrameKind::CodeTable:
    case FrameKind::Command:
      return true;
    default:
      return false;
  }
}

bool isRawDownload(const std::vector<Frame>& frames) {
  const auto isUnplaced = [](const Frame& frame) { return frame.kind == FrameKind::Unplaced; };
  return std::any_of(frames.begin(), frames.end(), isUnplaced) &&
         std::none_of(frames.begin(), frames.end(), isFramedDownloadOrCommand);
}

}  // namespace

std::vector<Frame> decodeStream(std::span<const std::uint8_t> stream) {
  std::vector<Frame> frames;
  Decoder decoder(stream);
  std::optional<std::size_t> junkFrom;
  std::size_t at = 0;
  while (at < stream.size()) {
    auto frame = decoder.frameAt(at);
    if (!frame || frame->length == 0) {
      if (!junkFrom) junkFrom = at;
      at = decoder.nextCandidate(at + 1);
      continue;
    }
    if (junkFrom) frames.push_back(unplaced(*junkFrom, at));
    junkFrom.reset();
    at += frame->length;
    frames.push_back(std::move(*frame));
  }
  if (junkFrom) frames.push_back(unplaced(*junkFrom, stream.size()));

  if (isRawDownload(frames)) {
    Frame raw = unplaced(0, stream.size());
    raw.kind = FrameKind::RawData;
    return {raw};
  }
  return frames;
}

}  // namespace vorn::decode
