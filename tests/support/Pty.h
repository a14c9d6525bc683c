#pragma once

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ReadFarEnd.h"

namespace vorn::test {

// A pseudo-terminal pair in raw mode; the slave's path stands in for a serial port. The test
// keeps a slave descriptor open for the pair's life: without one, the master reads as hung up
// whenever the program under test has the line closed.
class Pty {
 public:
  Pty() {
    termios raw{};
    cfmakeraw(&raw);
    char slaveName[256] = {};
    if (openpty(&master_, &slave_, slaveName, &raw, nullptr) == 0) slavePath_ = slaveName;
    if (master_ >= 0) fcntl(master_, F_SETFD, FD_CLOEXEC);
    if (slave_ >= 0) fcntl(slave_, F_SETFD, FD_CLOEXEC);
  }
  ~Pty() {
    closeMaster();
    if (slave_ >= 0) ::close(slave_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool opened() const { return !slavePath_.empty(); }
  int master() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }
  // The printer goes away: the program's writes fail from now on.
  void closeMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  // Reads from the master until `count` bytes came or nothing came for `quiet`.
  std::vector<std::uint8_t> read(
      std::size_t count, std::chrono::milliseconds quiet = std::chrono::milliseconds(2000)) const {
    return readExactly(master_, count, quiet);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace vorn::test
