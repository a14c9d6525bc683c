#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/ReadFarEnd.h"
#include "tests/support/TempDir.h"

namespace vorn::test {

// A FIFO whose reader takes nothing: the kernel buffer fills and a transfer into it stalls.
class StalledFifo {
 public:
  explicit StalledFifo(const TempDir& folder, const std::string& name = "printer.fifo")
      : path_(folder / name) {
    if (mkfifo(path_.c_str(), 0600) == 0)
      reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~StalledFifo() {
    if (reader_ >= 0) ::close(reader_);
  }
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;

  bool ready() const { return reader_ >= 0; }
  const std::string& path() const { return path_; }
  // What the printer was given, read once the writer is gone.
  const std::vector<std::uint8_t>& taken() {
    const auto more = readUntilQuiet(reader_, std::chrono::milliseconds(200));
    taken_.insert(taken_.end(), more.begin(), more.end());
    return taken_;
  }

 private:
  std::string path_;
  int reader_ = -1;
  std::vector<std::uint8_t> taken_;
};

}  // namespace vorn::test
