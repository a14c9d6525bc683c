#pragma once

#include <chrono>
#include <cstdint>

namespace vorn::posix {

// The output queue of a terminal driver: bytes that a write handed over and that have not left the
// line yet. A pseudo-terminal cannot say what its other side has not read; it reports none.

// Bytes queued now (0 when the driver cannot say).
std::uint32_t queuedOutput(int fd);

// Throws away what the driver still queues and returns how many bytes that were. A queue that
// reports nothing is left alone: what it holds counts as sent, and goes out.
std::uint32_t dropQueuedOutput(int fd);

// Waits until the queue is empty, `timeout` has passed or the program was asked to stop; returns
// the bytes still queued then.
std::uint32_t drainOutput(int fd, std::chrono::milliseconds timeout);

}  // namespace vorn::posix
