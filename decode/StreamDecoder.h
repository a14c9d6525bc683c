#pragma once

// Decodes a captured printer stream into the frames the senders put on the wire, in order, so a
// capture can be checked apart from the code that wrote it.
//
// Every byte belongs to exactly one frame; frames follow each other without gaps. Bytes that fit
// no frame become an unplaced frame, and decoding goes on at the next byte where a frame starts.
// A frame that the end of the stream cuts off (an announced size larger than what follows
// included) is truncated.
//
// Beyond the frames' own syntax the stream rules are checked: sizes as the senders print them
// and within their limits, slot letters, header lengths, the CR runs before each download. A
// binary download has no framing: its bytes read as unplaced here, and a capture that is meant to
// be one is taken whole (rawDownload) instead of decoded.
//
// Linear in the stream's length: each attempt at a frame either claims the bytes it reads or
// reads a bounded number of them, and a failed text line is not tried again inside its text.

#include <cstdint>
#include <span>
#include <vector>

#include "decode/Frame.h"

namespace vorn::decode {

std::vector<Frame> decodeStream(std::span<const std::uint8_t> stream);

}  // namespace vorn::decode
