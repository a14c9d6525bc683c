#pragma once

#include "platform/IoError.h"

namespace vorn::posix {

// Keeps a second writer (another program, or another open in this one) off a device while it is
// open here: an advisory lock on the open file, whatever its kind, and on a terminal also its
// exclusive mode, which keeps out opens that do not ask for the lock. The lock comes first, so
// that a terminal another program holds is left untouched. Busy when another holds the device.
platform::IoError lockAgainstOtherWriters(int fd, bool terminal);

// Owns a descriptor that lockAgainstOtherWriters() locked; gives both locks up and closes it.
class LockedFd {
 public:
  LockedFd(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}
  ~LockedFd();
  LockedFd(const LockedFd&) = delete;
  LockedFd& operator=(const LockedFd&) = delete;

  int get() const { return fd_; }
  bool terminal() const { return terminal_; }

 private:
  int fd_;
  bool terminal_;
};

}  // namespace vorn::posix
