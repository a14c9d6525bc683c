/*
 * Waits on a descriptor alongside the interrupt wake pipe, so every wait ends early once a stop is
 * requested, and settles bursts of readiness by draining until the descriptor goes quiet.
 */
#include "platform/posix/EventWait.h"

#include <poll.h>

#include <algorithm>

#include "platform/posix/Interrupts.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kQuietAfterBurst = 100ms;
constexpr auto kLongestBurst = 1000ms;

}  // namespace

bool waitReadable(int fd, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  // A descriptor in error is left out for the rest of the wait: polling it again would spin.
  int watched = fd;
  while (caughtInterruptSignal() == 0) {
    // Rounding up keeps a remainder under one millisecond, say 0.3 ms, from becoming a
    // zero-timeout poll that would spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd watch[2] = {{watched, POLLIN, 0}, {interruptWakeFd(), POLLIN, 0}};
    const int ready = ::poll(watch, 2, static_cast<int>(std::min<decltype(left)>(left, 1000000)));
    // Timeouts and failed polls loop back; only the clock and the interrupt check end the wait.
    if (ready <= 0) continue;
    if ((watch[0].revents & POLLIN) != 0) return true;
    if (watch[0].revents != 0) watched = -1;
  }
  return false;
}

void settle(int fd, const std::function<void()>& drain) {
  const auto until = Clock::now() + kLongestBurst;
  do {
    drain();
  } while (Clock::now() < until && waitReadable(fd, kQuietAfterBurst));
}

}  // namespace vorn::posix
