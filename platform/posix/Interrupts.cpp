#include "platform/posix/Interrupts.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <system_error>

namespace vorn::posix {

namespace {

// A handler may only touch lock-free atomics.
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<int> caught{0};
std::atomic<int> wakeRead{-1};
std::atomic<int> wakeWrite{-1};
std::atomic<int> notifyRead{-1};
std::atomic<int> notifyWrite{-1};

void onInterrupt(int signal) {
  const int savedErrno = errno;
  int none = 0;
  caught.compare_exchange_strong(none, signal);
  // Both ends are non-blocking: a full pipe is readable already and must not hold the handler.
  const char byte = 1;
  (void)!::write(wakeWrite.load(), &byte, 1);
  (void)!::write(notifyWrite.load(), &byte, 1);
  errno = savedErrno;
}

void makePipe(std::atomic<int>& readEnd, std::atomic<int>& writeEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "interrupt pipe");
  }
  readEnd = ends[0];
  writeEnd = ends[1];
}

// No SA_RESTART: a blocking call that the signal lands in (a read of the operator's answer, a
// synchronous write) returns, so that its caller can see the request to stop.
void install(int signal) {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ::sigaction(signal, &action, nullptr);
}

void catchOnce() {
  makePipe(wakeRead, wakeWrite);
  makePipe(notifyRead, notifyWrite);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) install(signal);
}

}  // namespace

void catchInterruptSignals() {
  static std::once_flag once;
  std::call_once(once, catchOnce);
}

int caughtInterruptSignal() {
  return caught.load();
}

int interruptWakeFd() {
  return wakeRead.load();
}

int interruptNotifyFd() {
  return notifyRead.load();
}

}  // namespace vorn::posix
