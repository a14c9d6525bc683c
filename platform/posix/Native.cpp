/*
 * Process-wide entry points of the POSIX build: the native platform factory and terminal queries
 * on standard input and standard error.
 */
#include <sys/ioctl.h>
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

int standardErrorColumns() {
  winsize size{};
  // 80 when stderr is no terminal or reports zero columns.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

}  // namespace vorn::platform
