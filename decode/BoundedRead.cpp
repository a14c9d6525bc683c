#include "decode/BoundedRead.h"

#include <algorithm>
#include <istream>

namespace vorn::decode {

namespace {

constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

std::size_t firstCapacity(std::uint64_t bound, std::uint64_t expectedSize) {
  // One byte more than expected finds a file that has grown since its size was taken.
  const std::uint64_t wanted = expectedSize > 0 ? expectedSize + 1 : kFirstBlock;
  return static_cast<std::size_t>(std::min(wanted, bound));
}

}  // namespace

std::string overBoundText(std::uint64_t maxSize) {
  return "larger than " + std::to_string(maxSize) + " bytes (see --max-size)";
}

CaptureRead readBounded(const ChunkSource& source, std::uint64_t maxSize,
                        std::uint64_t expectedSize) {
  CaptureRead read;
  // Up to one byte past the bound, to tell a capture of exactly maxSize bytes from a larger one.
  const std::uint64_t bound = std::min<std::uint64_t>(maxSize, SIZE_MAX - 1) + 1;
  std::size_t capacity = firstCapacity(bound, expectedSize);
  for (;;) {
    if (!read.bytes.reserve(capacity)) {
      read.failure = "not enough memory";
      return read;
    }
    const std::ptrdiff_t count = source(read.bytes.room());
    if (count < 0) read.failure = "read error";
    if (count <= 0) return read;
    read.bytes.commit(static_cast<std::size_t>(count));
    if (read.bytes.size() > maxSize) {
      read.failure = overBoundText(maxSize);
      return read;
    }
    if (read.bytes.room().empty())
      capacity =
          static_cast<std::size_t>(std::min<std::uint64_t>(bound, std::uint64_t{capacity} * 2));
  }
}

CaptureRead readBounded(std::istream& in, std::uint64_t maxSize, std::uint64_t expectedSize) {
  const ChunkSource source = [&in](std::span<std::uint8_t> room) -> std::ptrdiff_t {
    if (!in) return in.bad() ? -1 : 0;
    in.read(reinterpret_cast<char*>(room.data()), static_cast<std::streamsize>(room.size()));
    if (in.bad()) return -1;
    return static_cast<std::ptrdiff_t>(in.gcount());
  };
  return readBounded(source, maxSize, expectedSize);
}

}  // namespace vorn::decode
