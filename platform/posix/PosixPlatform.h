#pragma once

#include "platform/NativePlatform.h"
#include "platform/posix/DevicePaths.h"

namespace vorn::posix {

// The real Linux machine: device files for the ports (DevicePaths.h), USB printers from sysfs, the
// real clock, the fonts fontconfig finds.
class PosixPlatform : public platform::NativePlatform {
 public:
  // Ignores SIGPIPE for the whole process: a reader that goes away must show as a write error.
  // Reads the device layout from the environment, once.
  PosixPlatform();

  // SIGINT, SIGTERM and SIGHUP; pending writes and sleeps return at once.
  void catchInterrupts() override;
  // Readable with every such signal (a self-pipe; reading it is allowed); -1 until
  // catchInterrupts().
  int interruptFd() const override;

  platform::OpenedDevice open(const platform::PortId& port) override;
  // The device file the port maps to; a USB port before discovery chose a printer names none.
  std::string devicePath(const platform::PortId& port) override;
  platform::DeviceAccess deviceAccess(const platform::PortId& port) override;
  std::optional<std::string> configurationProblem(const platform::PortId& port) override {
    return layout_.overrides.problemOf(port);
  }
  // sysfs, read afresh at each call.
  platform::UsbPrinterList usbPrinters() override;
  // libudev's monitor on the real sysfs, inotify on a tree of files (VORN_SYSFS_ROOT), else a
  // listing every second.
  std::unique_ptr<platform::PrinterArrivals> watchUsbPrinters() override;
  int interruptSignal() override;
  // Ends early once interruptSignal() is non-zero.
  void sleep(std::chrono::milliseconds duration) override;
  // Milliseconds of a monotonic clock: only differences are used, and a change of the wall
  // clock must not cut a wait short or make it endless.
  std::int64_t clockMs() override;
  // The fonts fontconfig finds now, named as ListedFonts.h says, with their full paths.
  platform::FontListing installedFonts() override;

 private:
  DeviceLayout layout_;
};

}  // namespace vorn::posix
