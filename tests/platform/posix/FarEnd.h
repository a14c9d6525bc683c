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
#include "tests/support/Pty.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::test {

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
    return readUntilQuiet(reader_, quiet);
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

}  // namespace vorn::test
