#pragma once

#include <optional>
#include <string>

#include "platform/PortId.h"
#include "platform/PortOverrides.h"

namespace vorn::posix {

// Where this machine keeps its printer devices, as the user configured them when the program
// started.
struct DeviceLayout {
  platform::PortOverrides overrides;      // VORN_LPT1, VORN_COM1 .. VORN_COM8
  std::string sysfsRoot = "/sys";         // VORN_SYSFS_ROOT: where USB printers are listed
  std::string usbDeviceDir = "/dev/usb";  // VORN_USB_DEV_DIR: where their lpN nodes are

  static DeviceLayout fromEnvironment();
};

// The Linux device behind a port, or nothing when it stands for none here:
//   LPT1        its override, else /dev/lp0
//   COMn        its override (n 1..8), else /dev/ttyS<n-1>
//   USB printer its node (UsbPrinter::device); nothing before discovery chose one
//   a path      the path
std::optional<std::string> devicePathFor(const platform::PortId& port, const DeviceLayout& layout);

}  // namespace vorn::posix
