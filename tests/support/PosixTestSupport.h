/*
 * Helpers for tests on POSIX: a scoped environment variable, a pseudo-terminal whose slave path
 * acts as a serial port while the test reads its master, and whole-file read and write helpers.
 * Each class holds one resource and undoes it in its destructor, so copying is deleted.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace vorn::posix::test {

// Sets (or with nothing, removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    // The earlier value is saved before anything is set, so the destructor can put it back; a
    // variable that was unset leaves old_ empty, and the destructor removes it again.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

using vorn::test::TempDir;

// A pseudo-terminal pair; the slave's path stands in for a serial port.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    grantpt(master_);
    unlockpt(master_);
    // Nothing here opens the slave; the program under test opens it by this path.
    slavePath_ = ptsname(master_);
  }
  ~Pty() { closeMaster(); }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int master() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }
  // Setting master_ to -1 makes a second call, including the destructor's, close nothing.
  void closeMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  // Reads from the master until `count` bytes came or nothing came for `quiet`.
  std::vector<std::uint8_t> read(
      std::size_t count, std::chrono::milliseconds quiet = std::chrono::milliseconds(2000)) {
    std::vector<std::uint8_t> got;
    std::uint8_t buffer[4096];
    while (got.size() < count) {
      pollfd watch{master_, POLLIN, 0};
      // A timeout or poll error ends the read with what came so far; the wait restarts for each
      // chunk, so `quiet` bounds each silence, not the whole read.
      if (::poll(&watch, 1, static_cast<int>(quiet.count())) <= 0) break;
      // Each read asks only for what is still missing, so the result never exceeds count: for
      // 10000 bytes the reads ask 4096, 4096, then 1808.
      ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

 private:
  int master_ = -1;
  std::string slavePath_;
};

inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace vorn::posix::test
