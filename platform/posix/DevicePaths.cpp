/*
 * Resolves a port to a device node path: an override from the environment wins, else a fixed Linux
 * node chosen by port kind.
 */
#include "platform/posix/DevicePaths.h"

#include <cstdlib>

#include "platform/posix/Environment.h"

namespace vorn::posix {

using Kind = platform::PortId::Kind;

DeviceLayout DeviceLayout::fromEnvironment() {
  DeviceLayout layout;
  layout.overrides = platform::PortOverrides(std::getenv);
  layout.sysfsRoot = environmentOr("VORN_SYSFS_ROOT", layout.sysfsRoot);
  layout.usbDeviceDir = environmentOr("VORN_USB_DEV_DIR", layout.usbDeviceDir);
  return layout;
}

std::optional<std::string> devicePathFor(const platform::PortId& port, const DeviceLayout& layout) {
  if (auto overridden = layout.overrides.pathOf(port)) return overridden;
  switch (port.kind()) {
    case Kind::Parallel:
      return "/dev/lp0";
    case Kind::Serial:
      // COMn maps to index n-1: a serial number of 1 gives /dev/ttyS0, 4 gives /dev/ttyS3.
      return "/dev/ttyS" + std::to_string(port.serialNumber() - 1);
    case Kind::Usb:
      // A USB port that has no node chosen yet yields nothing rather than an empty path.
      if (port.device().empty()) return std::nullopt;
      return port.device();
    case Kind::Path:
      break;
  }
  return port.device();
}

}  // namespace vorn::posix
