#pragma once

// How a decoder claims bytes: by the marker a frame begins with, and where it stops.

#include <optional>
#include <string_view>

#include "decode/Frame.h"
#include "decode/WireReader.h"

namespace vorn::decode {

// A marker cut off by the end of the stream still starts a (truncated) frame once this many of
// its bytes are there; shorter tails match by chance too often to be called a frame.
inline constexpr std::size_t kMinTail = 3;

// A frame when the stream at the reader begins with `marker`, with the reader past it; nothing
// when it does not. A cut-off marker gives a finished, truncated frame.
std::optional<Frame> openFrame(WireReader& reader, FrameKind kind, std::string_view marker);

// Sets the frame's length to end at the reader.
void finish(Frame& frame, const WireReader& reader);

// For a part of the frame that did not match: marks the frame truncated or malformed and finishes
// it at the reader. True when the frame ends here.
bool endsAt(Frame& frame, const WireReader& reader, Match match);

}  // namespace vorn::decode
