#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace vorn::test {

// After the program let go of a serial line, anyone may open it again: it is neither in a
// terminal's exclusive mode nor locked.
inline testing::AssertionResult lineIsFree(const std::string& path) {
  const int again = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (again < 0) return testing::AssertionFailure() << path << " does not open again";
  int exclusive = 1;
  const bool exclusiveKnown = ioctl(again, TIOCGEXCL, &exclusive) == 0;
  const bool lockable = flock(again, LOCK_EX | LOCK_NB) == 0;
  ::close(again);
  if (!exclusiveKnown) return testing::AssertionFailure() << path << " tells no exclusive mode";
  if (exclusive != 0) return testing::AssertionFailure() << path << " is still exclusive";
  if (!lockable) return testing::AssertionFailure() << path << " is still locked";
  return testing::AssertionSuccess();
}

}  // namespace vorn::test
