#include "platform/posix/DeliveryCheck.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/Interrupts.h"
#include "platform/posix/IoErrors.h"
#include "platform/posix/OutputQueue.h"

namespace vorn::posix {

namespace {

using platform::Delivery;
using platform::IoError;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Neither a pipe nor a terminal tells anyone when its reader has caught up; this is how often
// it is asked.
constexpr milliseconds kLookInterval{5};
// The major device number of the kernel's USB printer nodes (/dev/usb/lp*).
constexpr unsigned kUsbPrinterMajor = 180;

Delivery taken() {
  return {};
}

Delivery waiting(std::uint32_t unread, bool known = true) {
  return {Delivery::State::Waiting, unread, known, IoError::None};
}

Delivery lost(IoError error, std::uint32_t unread, bool known) {
  return {Delivery::State::Lost, unread, known, error};
}

bool interrupted() {
  return caughtInterruptSignal() != 0;
}

// Waits until `fd` reports one of `events` (or an error or hang-up), the deadline passes or the
// program is asked to stop; returns what it reported (0 when nothing).
short awaitEvents(int fd, short events, Clock::time_point deadline) {
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  pollfd watch[] = {{fd, events, 0}, {interruptWakeFd(), POLLIN, 0}};
  const auto timeoutMs = static_cast<int>(std::clamp<milliseconds::rep>(left.count(), 0, 1000000));
  if (::poll(watch, 2, timeoutMs) <= 0) return 0;
  return watch[0].revents;
}

std::uint32_t unreadInPipe(int fd) {
  int unread = 0;
  if (::ioctl(fd, FIONREAD, &unread) != 0 || unread < 0) return 0;
  return static_cast<std::uint32_t>(unread);
}

// A file is delivered once its bytes are on the disk and it can still be found there.
Delivery checkFile(int fd) {
  if (::fdatasync(fd) != 0 && errno != EINVAL) return lost(writeErrorFrom(errno), 0, false);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_nlink == 0) return lost(IoError::Gone, 0, false);
  return taken();
}

// What the reader has not read stays in the pipe; once it is gone, that is what it left.
Delivery checkFifo(int fd, Clock::time_point deadline) {
  for (;;) {
    const short events = awaitEvents(fd, 0, std::min(deadline, Clock::now() + kLookInterval));
    const std::uint32_t unread = unreadInPipe(fd);
    if (events & (POLLERR | POLLHUP))
      return unread == 0 ? taken() : lost(IoError::Gone, unread, true);
    if (unread == 0) return taken();
    if (Clock::now() >= deadline || interrupted()) return waiting(unread);
  }
}

Delivery checkLine(int fd, Clock::time_point deadline) {
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  const std::uint32_t queued = drainOutput(fd, std::max(left, milliseconds::zero()));
  if (awaitEvents(fd, 0, Clock::now()) & (POLLERR | POLLHUP)) {
    return queued == 0 ? taken() : lost(IoError::Gone, queued, true);
  }
  return queued == 0 ? taken() : waiting(queued);
}

// A pseudo-terminal's slave cannot see what its master has not read. The master keeps it after
// this side closes, so the bytes are delivered unless the master has already gone.
Delivery checkLineWithoutQueue(int fd) {
  if (awaitEvents(fd, 0, Clock::now()) & (POLLERR | POLLHUP)) return lost(IoError::Gone, 0, false);
  return taken();
}

// A printer driver may report a write done while its transfer is still in flight, and cancel
// that transfer when the device closes. POLLOUT says the transfer has ended; a write of no bytes
// then reports how it ended.
Delivery checkUsbPrinter(int fd, Clock::time_point deadline) {
  const short events = awaitEvents(fd, POLLOUT, deadline);
  if (events & (POLLERR | POLLHUP | POLLNVAL)) return lost(IoError::Gone, 0, false);
  if (!(events & POLLOUT)) return waiting(0, false);
  if (::write(fd, "", 0) < 0 && errno != EAGAIN && errno != EINTR) {
    return lost(writeErrorFrom(errno), 0, false);
  }
  return taken();
}

Delivery checkCharacter(int fd) {
  if (awaitEvents(fd, 0, Clock::now()) & (POLLERR | POLLHUP)) return lost(IoError::Gone, 0, false);
  return taken();
}

}  // namespace

FarEndKind farEndKindOf(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISREG(status.st_mode)) return FarEndKind::File;
  if (S_ISFIFO(status.st_mode)) return FarEndKind::Fifo;
  if (S_ISCHR(status.st_mode) && major(status.st_rdev) == kUsbPrinterMajor) {
    return FarEndKind::UsbPrinter;
  }
  if (::isatty(fd) == 0) return FarEndKind::Character;
  int lines = 0;
  return ::ioctl(fd, TIOCMGET, &lines) == 0 ? FarEndKind::Line : FarEndKind::LineNoQueue;
}

Delivery checkDelivery(int fd, FarEndKind farEnd, milliseconds timeout) {
  const auto deadline = Clock::now() + std::max(timeout, milliseconds::zero());
  switch (farEnd) {
    case FarEndKind::File:
      return checkFile(fd);
    case FarEndKind::Fifo:
      return checkFifo(fd, deadline);
    case FarEndKind::Line:
      return checkLine(fd, deadline);
    case FarEndKind::LineNoQueue:
      return checkLineWithoutQueue(fd);
    case FarEndKind::UsbPrinter:
      return checkUsbPrinter(fd, deadline);
    case FarEndKind::Character:
      return checkCharacter(fd);
  }
  return taken();
}

}  // namespace vorn::posix
