/*
 * Opens and closes frames for the decoders: openFrame claims a frame by its leading marker, endsAt
 * closes it early when a later part fails to match, and finish sets the length from the reader's
 * position.
 */
#include "decode/FrameStart.h"

namespace vorn::decode {

std::optional<Frame> openFrame(WireReader& reader, FrameKind kind, std::string_view marker) {
  const std::size_t start = reader.position();
  const Match match = reader.literal(marker);
  // A marker cut off after 2 bytes gives no frame at all; once 3 bytes are there, it opens a
  // truncated frame.
  if (match == Match::No || (match == Match::Short && reader.position() - start < kMinTail)) {
    return std::nullopt;
  }
  Frame frame;
  frame.kind = kind;
  frame.offset = start;
  endsAt(frame, reader, match);
  return frame;
}

void finish(Frame& frame, const WireReader& reader) {
  frame.length = reader.position() - frame.offset;
}

bool endsAt(Frame& frame, const WireReader& reader, Match match) {
  if (match == Match::Yes) return false;
  frame.truncated = match == Match::Short;
  frame.malformed = match == Match::No;
  finish(frame, reader);
  return true;
}

}  // namespace vorn::decode
