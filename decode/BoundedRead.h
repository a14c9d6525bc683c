#pragma once

// Reads a capture whole into one buffer, up to a bound, from whatever delivers its bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>

#include "decode/CaptureBuffer.h"

namespace vorn::decode {

struct CaptureRead {
  CaptureBuffer bytes;
  // False when the capture could not even be opened.
  bool opened = true;
  // Why the capture cannot be read, in words; empty when it was read whole.
  std::string failure;
};

// Fills the span from the start and returns the count, 0 at the end, or -1 on failure.
using ChunkSource = std::function<std::ptrdiff_t(std::span<std::uint8_t>)>;

// `expectedSize` (a regular file's size; 0 when unknown) sizes the buffer at once. More than
// `maxSize` bytes is a failure, found without reading much beyond the bound.
CaptureRead readBounded(const ChunkSource& source, std::uint64_t maxSize,
                        std::uint64_t expectedSize);

// The same from a stream (standard input, a file).
CaptureRead readBounded(std::istream& in, std::uint64_t maxSize, std::uint64_t expectedSize = 0);

// "larger than <maxSize> bytes (see --max-size)".
std::string overBoundText(std::uint64_t maxSize);

}  // namespace vorn::decode
