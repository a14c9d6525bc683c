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

// An empty file in place of a missing one; O_EXCL is left out, so one made meanwhile is kept whole.
bool createEmptyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Writing to a FIFO nobody reads fails with ENXIO, which for a device means it is not there.
IoError openErrorOf(int errorNumber, mode_t type) {
  if (S_ISFIFO(type) && errorNumber == ENXIO) return IoError::NoReader;
  return openErrorFrom(errorNumber);
}

}  // namespace

std::unique_ptr<PosixDevice> openDevice(const std::string& path, IoError& error,
                                        IfMissing ifMissing) {
  error = IoError::None;
  struct stat status {};
  int found = ::stat(path.c_str(), &status);
  if (found != 0 && errno == ENOENT && ifMissing == IfMissing::Create && createEmptyFile(path))
    found = ::stat(path.c_str(), &status);
  if (found != 0) {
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
    error = openErrorOf(errno, status.st_mode);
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
