#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/NativePlatform.h"
#include "platform/posix/PosixPlatform.h"

namespace vorn::platform {

std::unique_ptr<NativePlatform> makeNativePlatform() {
  return std::make_unique<posix::PosixPlatform>();
}

bool standardInputIsTerminal() {
  return isatty(STDIN_FILENO) != 0;
}

bool standardErrorIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

bool isSerialLine(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool terminal = isatty(fd) != 0;
  ::close(fd);
  return terminal;
}

// The port names map to devices through the environment (DevicePaths.h).
void pointPortAt(std::string_view portName, const std::string& path) {
  setenv(("VORN_" + std::string(portName)).c_str(), path.c_str(), 1);
}

}  // namespace vorn::platform
