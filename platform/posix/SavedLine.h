#pragma once

#include <termios.h>

#include <optional>

namespace vorn::posix {

// The line settings a terminal had when it was opened, put back when this is destroyed, so that
// a download leaves the line as it found it.
class SavedLine {
 public:
  SavedLine(int fd, std::optional<termios> found) : fd_(fd), found_(found) {}
  ~SavedLine() {
    if (found_) (void)::tcsetattr(fd_, TCSANOW, &*found_);
  }
  SavedLine(const SavedLine&) = delete;
  SavedLine& operator=(const SavedLine&) = delete;

 private:
  int fd_;
  std::optional<termios> found_;
};

}  // namespace vorn::posix
