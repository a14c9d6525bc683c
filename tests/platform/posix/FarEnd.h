#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PortId.h"
#include "tests/support/PosixTestSupport.h"

namespace vorn::posix::test {

enum class DeviceKind { CaptureFile, Fifo, Pty };

inline const char* nameOf(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::CaptureFile:
      return "CaptureFile";
    case DeviceKind::Fifo:
      return "Fifo";
    default:
      return "Pty";
  }
}

// A device of one kind standing in for a printer port, and its far end where a printer would
// read: the file itself, the reading side of the FIFO, or the pseudo-terminal's master. Capture
// files and FIFOs are LPT1, the pseudo-terminal is COM3.
class FarEnd {
 public:
  explicit FarEnd(DeviceKind kind) : kind_(kind) {
    if (kind == DeviceKind::Pty) {
      pty_.emplace();
      path_ = pty_->slavePath();
      portName_ = "\\\\.\\COM3";
      reader_ = pty_->master();
    } else {
      path_ = dir_ / "lpt1";
      portName_ = "LPT1";
      if (kind == DeviceKind::Fifo) {
        ::mkfifo(path_.c_str(), 0600);
        reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      } else {
        writeFile(path_, "");
      }
    }
    env_ = std::make_unique<ScopedEnv>(kind == DeviceKind::Pty ? "VORN_COM3" : "VORN_LPT1", path_);
  }
  ~FarEnd() {
    if (kind_ == DeviceKind::Fifo && reader_ >= 0) ::close(reader_);
  }
  FarEnd(const FarEnd&) = delete;
  FarEnd& operator=(const FarEnd&) = delete;

  const std::string& portName() const { return portName_; }
  // The port that stands for this far end once the platform is made (after this object).
  platform::PortId port() const {
    return kind_ == DeviceKind::Pty ? platform::PortId::serial(3) : platform::PortId::parallel();
  }
  const std::string& path() const { return path_; }
  // -1 for a capture file.
  int readFd() const { return reader_; }

  // What arrived: the whole capture file, or what can be read until nothing comes for `quiet`.
  std::vector<std::uint8_t> arrived(
      std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) {
    if (kind_ == DeviceKind::CaptureFile) return fileBytes(path_);
    std::vector<std::uint8_t> got;
    std::uint8_t buffer[4096];
    for (;;) {
      pollfd watch{reader_, POLLIN, 0};
      if (::poll(&watch, 1, static_cast<int>(quiet.count())) <= 0) return got;
      const ssize_t n = ::read(reader_, buffer, sizeof buffer);
      if (n <= 0) return got;
      got.insert(got.end(), buffer, buffer + n);
    }
  }

 private:
  DeviceKind kind_;
  TempDir dir_;
  std::optional<Pty> pty_;
  std::string path_;
  std::string portName_;
  int reader_ = -1;
  std::unique_ptr<ScopedEnv> env_;
};

}  // namespace vorn::posix::test
