#pragma once

// How far `vorn inspect` goes to get a capture: its size, and how long a FIFO may stay without a
// writer.

#include <chrono>
#include <cstdint>

namespace vorn::decode {

// Large enough for any firmware capture a test rig makes, small enough that reading an endless
// device (/dev/zero) ends within a second or two.
inline constexpr std::uint64_t kDefaultMaxCaptureSize = std::uint64_t{1} << 30;
inline constexpr std::chrono::milliseconds kDefaultWriterWait{5000};

struct ReadLimits {
  std::uint64_t maxSize = kDefaultMaxCaptureSize;
  std::chrono::milliseconds writerWait = kDefaultWriterWait;
};

}  // namespace vorn::decode
