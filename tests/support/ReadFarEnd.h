#pragma once

// Reading the far end of a FIFO or pseudo-terminal on the test's own thread, when the test
// decides how much the printer takes.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorn::test {

// Waits (a bounded time, for slow sanitizer builds) until the program has started sending.
inline bool bytesArrive(int fd,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
  pollfd watch{fd, POLLIN, 0};
  return ::poll(&watch, 1, static_cast<int>(limit.count())) == 1;
}

// Reads `count` bytes and not one more; fewer only when the writer closes or stays quiet.
inline std::vector<std::uint8_t> readExactly(int fd, std::size_t count,
                                             std::chrono::milliseconds quiet) {
  std::vector<std::uint8_t> got;
  std::uint8_t buffer[65536];
  while (got.size() < count) {
    pollfd watch{fd, POLLIN, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(quiet.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, count - got.size()));
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) break;
    got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

// Reads until nothing more comes for `quiet`.
inline std::vector<std::uint8_t> readUntilQuiet(int fd, std::chrono::milliseconds quiet) {
  return readExactly(fd, std::numeric_limits<std::size_t>::max(), quiet);
}

}  // namespace vorn::test
