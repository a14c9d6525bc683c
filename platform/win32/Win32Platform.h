#pragma once

#include "platform/NativePlatform.h"
#include "platform/PortOverrides.h"
#include "platform/win32/Win32Registry.h"

namespace vorn::win32 {

// The real Windows machine: CreateFile on the port names, USB discovery and the fonts through the
// registry under HKEY_LOCAL_MACHINE, the tick count.
class Win32Platform : public platform::NativePlatform {
 public:
  Win32Platform();

  // Ctrl-C, Ctrl-Break and a closing console.
  void catchInterrupts() override;
  // Windows has no such descriptor.
  int interruptFd() const override { return -1; }

  // COM ports, LPT1 and USB interface paths as CreateFile takes them, overlapped; a serial line
  // comes out of it prepared (SerialLine.h).
  platform::OpenedDevice open(const platform::PortId& port) override;
  // The port's device name, or the path VORN_LPT1 / VORN_COMn points the port at.
  std::string devicePath(const platform::PortId& port) override;
  platform::DeviceAccess deviceAccess(const platform::PortId& port) override;
  std::optional<std::string> configurationProblem(const platform::PortId& port) override {
    return overrides_.problemOf(port);
  }
  platform::UsbPrinterList usbPrinters() override;
  // The registry is listed again every second (PolledArrivals): a watch needs no window to receive
  // the device-arrival messages.
  std::unique_ptr<platform::PrinterArrivals> watchUsbPrinters() override;
  int interruptSignal() override;
  // Ends early once interruptSignal() is non-zero.
  void sleep(std::chrono::milliseconds duration) override;
  std::int64_t clockMs() override;
  // The font key's walk, the files in "<Windows folder>\Fonts".
  platform::FontListing installedFonts() override;

 private:
  platform::PortOverrides overrides_;
  Win32Registry registry_;
};

}  // namespace vorn::win32
