#pragma once

#include "platform/NativePlatform.h"
#include "platform/TerminalQuestions.h"
#include "platform/posix/SysfsRegistry.h"

namespace vorn::posix {

// The real Linux machine: device files for the Windows port names, the real clock, a registry
// view of the USB printers in sysfs, the fonts fontconfig finds, and questions on the terminal.
class PosixPlatform : public platform::NativePlatform {
 public:
  // Ignores SIGPIPE for the whole process: a reader that goes away must show as a write error.
  PosixPlatform();

  // SIGINT, SIGTERM and SIGHUP; pending writes and sleeps return at once.
  void catchInterrupts() override;
  // Readable with every such signal (a self-pipe; reading it is allowed); -1 until
  // catchInterrupts().
  int interruptFd() const override;

  std::unique_ptr<platform::Device> open(std::string_view name, platform::OpenMode mode,
                                         platform::IoError* error = nullptr) override;
  // The device file the name maps to (DevicePaths.h); a name that maps to none comes back as it
  // is.
  std::string devicePath(std::string_view name) override;
  platform::DeviceAccess deviceAccess(std::string_view name) override;
  int interruptSignal() override;
  // Ends early once interruptSignal() is non-zero.
  void sleep(std::chrono::milliseconds duration) override;
  // Milliseconds of a monotonic clock: only differences are used, and a change of the wall
  // clock must not cut a wait short or make it endless.
  std::int64_t clockMs() override;
  const platform::Registry& registry() override { return registry_; }
  // The fonts fontconfig finds now, named as ListedFonts.h says, with their full paths.
  platform::FontListing installedFonts() override;

 private:
  platform::TerminalQuestions terminalQuestions_;
  SysfsRegistry registry_;
};

}  // namespace vorn::posix
