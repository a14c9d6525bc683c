#include "platform/posix/DeviceLock.h"

#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/IoErrors.h"

namespace vorn::posix {

platform::IoError lockAgainstOtherWriters(int fd, bool terminal) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return openErrorFrom(errno);
  if (terminal) (void)ioctl(fd, TIOCEXCL);
  return platform::IoError::None;
}

// The advisory lock is given up explicitly: a child forked meanwhile may still hold the
// descriptor, and with it the lock, after this close.
LockedFd::~LockedFd() {
  if (terminal_) (void)ioctl(fd_, TIOCNXCL);
  (void)flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace vorn::posix
