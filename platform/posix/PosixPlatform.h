#pragma once

#include "platform/Platform.h"
#include "platform/posix/SysfsRegistry.h"
#include "platform/posix/TerminalQuestions.h"

namespace vorn::posix {

// The real Linux machine: device files for the Windows port names, the real clock, a registry
// view of the USB printers in sysfs and questions on the terminal.
class PosixPlatform : public platform::Platform {
 public:
  // Ignores SIGPIPE for the whole process: a reader that goes away must show as a write error.
  PosixPlatform();

  std::unique_ptr<platform::Device> open(std::string_view name, platform::OpenMode mode,
                                         platform::IoError* error = nullptr) override;
  // The device file the name maps to (DevicePaths.h); a name that maps to none comes back as it
  // is.
  std::string devicePath(std::string_view name) override;
  void sleep(std::chrono::milliseconds duration) override;
  // Milliseconds of a monotonic clock: only differences are used, and a change of the wall
  // clock must not cut a wait short or make it endless.
  std::int64_t clockMs() override;
  const platform::Registry& registry() override { return registry_; }
  std::string windowsFolder() override;

 private:
  TerminalQuestions terminalQuestions_;
  SysfsRegistry registry_;
};

}  // namespace vorn::posix
