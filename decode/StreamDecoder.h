#pragma once

// Decodes a captured printer stream into the frames the senders put on the wire, in order, so a
// capture can be checked apart from the code that wrote it.
//
// Every byte belongs to exactly one frame; frames follow each other without gaps. Bytes that fit
// no frame become an unplaced frame, and decoding goes on at the next byte where a frame starts.
// A frame that the end of the stream cuts off (an announced size larger than what follows
// included) is truncated.
//
// Raw data: a binary download has no framing, so its bytes cannot be told from junk. A stream
// with unplaced bytes but no download frame and no command is taken to be one: it is reported as
// a single raw-data frame, which counts as complete. In any other stream unplaced bytes are junk
// (a broken frame's remains, bytes between frames) and make the stream incomplete; so a binary
// download must be decoded in a capture of its own. Frames are recognised by their fixed header
// text, so a stream whose only frame has a damaged header text reads as raw data too.

#include <cstdint>
#include <span>
#include <vector>

#include "decode/Frame.h"

namespace vorn::decode {

std::vector<Frame> decodeStream(std::span<const std::uint8_t> stream);

}  // namespace vorn::decode
