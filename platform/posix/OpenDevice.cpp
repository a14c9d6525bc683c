#include "platform/posix/OpenDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/posix/DeviceLock.h"
#include "platform/posix/IoErrors.h"
#include "platform/posix/SerialLine.h"

namespace vorn::posix {

using platform::IoError;

namespace {

// Character devices and FIFOs are opened non-blocking so that a serial line without carrier or a
// FIFO without reader cannot hang the open.
std::optional<int> openFlagsFor(mode_t type) {
  constexpr int kAlways = O_NOCTTY | O_CLOEXEC;
  if (S_ISREG(type)) return kAlways | O_WRONLY | O_APPEND;
  if (S_ISFIFO(type)) return kAlways | O_WRONLY | O_NONBLOCK;
  if (S_ISCHR(type)) return kAlways | O_RDWR | O_NONBLOCK;
  return std::nullopt;
}

// Returns the settings found, to be put back at the close.
std::optional<termios> makeTerminalRaw(int fd) {
  termios found{};
  if (tcgetattr(fd, &found) != 0) return std::nullopt;
  termios line = found;
  makeRaw(line);
  (void)tcsetattr(fd, TCSANOW, &line);
  return found;
}

bool setBlocking(int fd, bool blocking) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return fcntl(fd, F_SETFL, flags) == 0;
}

}  // namespace

std::unique_ptr<PosixDevice> openDevice(const std::string& path, IoError& error) {
  error = IoError::None;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    error = openErrorFrom(errno);
    return nullptr;
  }
  auto flags = openFlagsFor(status.st_mode);
  if (!flags) {
    // A folder or socket is no device to print to.
    error = S_ISDIR(status.st_mode) ? IoError::IsFolder : IoError::Refused;
    return nullptr;
  }
  int fd = ::open(path.c_str(), *flags);
  if (fd < 0) {
    error = openErrorFrom(errno);
    return nullptr;
  }
  const bool terminal = isatty(fd) != 0;
  error = lockAgainstOtherWriters(fd, terminal);
  if (error != IoError::None) {
    ::close(fd);
    return nullptr;
  }
  std::optional<termios> lineFound;
  if (terminal) lineFound = makeTerminalRaw(fd);
  auto device = std::make_unique<PosixDevice>(fd, path, terminal, lineFound);
  // The writer thread polls the descriptor, so that a cancel or a signal is never stuck in a write.
  if (!setBlocking(fd, false)) {
    error = IoError::Other;
    return nullptr;
  }
  return device;
}

}  // namespace vorn::posix
