#include "platform/posix/OutputQueue.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>

#include "platform/posix/Interrupts.h"

namespace vorn::posix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The driver tells no one when its queue empties; this is how often it is asked.
constexpr milliseconds kDrainLookInterval{5};

// Sleeps up to `duration`, less when the program is asked to stop.
void restUnlessInterrupted(milliseconds duration) {
  pollfd watch{interruptWakeFd(), POLLIN, 0};
  (void)::poll(&watch, 1, static_cast<int>(duration.count()));
}

}  // namespace

std::uint32_t queuedOutput(int fd) {
  int queued = 0;
  if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  return static_cast<std::uint32_t>(queued);
}

// The bytes that leave the line between the count and the flush are counted as dropped: the count
// errs towards fewer bytes sent, never more.
std::uint32_t dropQueuedOutput(int fd) {
  const std::uint32_t queued = queuedOutput(fd);
  if (queued != 0) (void)::tcflush(fd, TCOFLUSH);
  return queued;
}

std::uint32_t drainOutput(int fd, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::uint32_t queued = queuedOutput(fd);
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    if (queued == 0 || left <= milliseconds::zero() || caughtInterruptSignal() != 0) return queued;
    restUnlessInterrupted(std::min(left, kDrainLookInterval));
  }
}

}  // namespace vorn::posix
