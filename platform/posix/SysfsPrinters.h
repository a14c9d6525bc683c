#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UsbPrinterList.h"
#include "platform/posix/DevicePaths.h"

namespace vorn::posix {

// One printer that the usblp driver has bound, as sysfs shows it.
struct SysfsPrinter {
  std::string lpName;  // "lp0": the node under the USB device folder (/dev/usb)
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string instance;  // serial number, or the USB device folder name when there is none
};

// The printers under <sysfsRoot>/class/usbmisc, in lpN order. Entries that are no printer or
// whose USB identity cannot be read are left out.
std::vector<SysfsPrinter> listSysfsPrinters(const std::string& sysfsRoot);

// "VID_1958&PID_0001"
std::string hardwareId(const SysfsPrinter& printer);
// "\\?\USB#VID_1958&PID_0001#SN123#<interface GUID>": how Windows would name its interface.
std::string interfacePath(const SysfsPrinter& printer);
// "USB\VID_1958&PID_0001\SN123": how Windows would name its driver entry.
std::string driverEntry(const SysfsPrinter& printer);

// The maker's printers of the layout's sysfs tree, by the rule Windows discovery applies to those
// names, each with its node in the layout's device folder.
platform::UsbPrinterList makersPrinters(const DeviceLayout& layout);

}  // namespace vorn::posix
