#pragma once

#include "platform/NativePlatform.h"
#include "platform/TerminalQuestions.h"
#include "platform/win32/Win32Registry.h"

namespace vorn::win32 {

// The real Windows machine: CreateFile on the port names, the tick count, the registry under
// HKEY_LOCAL_MACHINE, the fonts in the Windows folder, questions on the console.
class Win32Platform : public platform::NativePlatform {
 public:
  Win32Platform();

  // Ctrl-C, Ctrl-Break and a closing console.
  void catchInterrupts() override;
  // Windows has no such descriptor.
  int interruptFd() const override { return -1; }

  // COM ports, LPT1 and USB interface paths as CreateFile takes them; a serial line comes out of
  // it prepared (SerialLine.h).
  std::unique_ptr<platform::Device> open(std::string_view name, platform::OpenMode mode,
                                         platform::IoError* error = nullptr) override;
  // The name itself, or the path VORN_LPT1 / VORN_COMn points the port at.
  std::string devicePath(std::string_view name) override;
  platform::DeviceAccess deviceAccess(std::string_view name) override;
  int interruptSignal() override;
  // Ends early once interruptSignal() is non-zero.
  void sleep(std::chrono::milliseconds duration) override;
  std::int64_t clockMs() override;
  const platform::Registry& registry() override { return registry_; }
  // The font key's walk, the files in "<Windows folder>\Fonts".
  platform::FontListing installedFonts() override;

 private:
  platform::TerminalQuestions terminalQuestions_;
  Win32Registry registry_;
};

}  // namespace vorn::win32
