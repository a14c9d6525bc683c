#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"
#include "platform/InstalledFont.h"
#include "platform/IoError.h"
#include "platform/PortId.h"
#include "platform/PrinterArrivals.h"
#include "platform/UsbPrinterList.h"

namespace vorn::platform {

// What opening a port gave: the device, or nothing and why.
struct OpenedDevice {
  std::unique_ptr<Device> device;
  IoError error = IoError::None;
};

// Whether the current user may use a device, and how to get there when not.
struct DeviceAccess {
  bool present = false;
  bool openable = false;  // present, and this user may read and write it
  // Not openable: the group whose members may, when joining it would let this user in.
  std::string groupToJoin;
};

// The operating-system services that the port layer and the operations use, in the program's
// words: ports by their PortId, the attached USB printers, the installed fonts.
class Platform {
 public:
  virtual ~Platform() = default;

  // Opens an existing device for writing, its writes overlapped (started, watched and cancelled
  // by the port layer). A Usb port must name its printer (PortId::usbPrinter).
  virtual OpenedDevice open(const PortId& port) = 0;

  // The device a port stands for here ("/dev/lp0" for LPT1), for messages.
  virtual std::string devicePath(const PortId& port) = 0;
  // Whether that device exists now and this user may open it, asked without opening it.
  virtual DeviceAccess deviceAccess(const PortId& port) = 0;
  // Why the port must not be opened as the user configured it (a port override set but empty);
  // nothing when it may.
  virtual std::optional<std::string> configurationProblem(const PortId& port) = 0;

  // The maker's USB printers attached now.
  virtual UsbPrinterList usbPrinters() = 0;
  // Tells when that answer may have changed (PrinterArrivals.h); for a watch that programs each
  // printer as it is plugged in.
  virtual std::unique_ptr<PrinterArrivals> watchUsbPrinters() = 0;

  // The signal that asked the program to stop (SIGINT, SIGTERM, SIGHUP), 0 while none did; the
  // first one stays. From then on nothing waits for a device: an outstanding overlapped transfer
  // sends nothing more and stays outstanding, and waitForWrite and drain return at once, so that
  // the caller cancels it and tells IoError::Interrupted; a write started afterwards fails with
  // IoError::Interrupted.
  virtual int interruptSignal() = 0;

  // May end early once interruptSignal() is non-zero.
  virtual void sleep(std::chrono::milliseconds duration) = 0;
  // Local clock time in milliseconds.
  virtual std::int64_t clockMs() = 0;

  // The installed TrueType fonts that the font selection dialog offers, sorted by name without
  // regard to case (FontListRules.h), read afresh on every call.
  virtual FontListing installedFonts() = 0;
};

}  // namespace vorn::platform
