#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::posix {

// One printer that the usblp driver has bound, as sysfs shows it.
struct UsbPrinter {
  std::string lpName;  // "lp0": the node under the USB device folder (/dev/usb)
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string instance;  // serial number, or the USB device folder name when there is none
};

// The printers under <sysfsRoot>/class/usbmisc, in lpN order. Entries that are no printer or
// whose USB identity cannot be read are left out.
std::vector<UsbPrinter> listUsbPrinters(const std::string& sysfsRoot);

// "VID_1958&PID_0001"
std::string hardwareId(const UsbPrinter& printer);
// "\\?\USB#VID_1958&PID_0001#SN123#<interface GUID>": the path that the port layer opens.
std::string interfacePath(const UsbPrinter& printer);
// "##?#USB#VID_1958&PID_0001#SN123#<interface GUID>": its name below the interface class key.
std::string interfaceKeyName(const UsbPrinter& printer);
// "USB\VID_1958&PID_0001\SN123": the driver's device entry.
std::string driverEntry(const UsbPrinter& printer);

// The printer whose interface path is `path` (letter case ignored).
std::optional<UsbPrinter> findByInterfacePath(const std::vector<UsbPrinter>& printers,
                                              std::string_view path);

// Where the sysfs tree and the usblp nodes are: $VORN_SYSFS_ROOT or /sys, $VORN_USB_DEV_DIR or
// /dev/usb.
std::string sysfsRoot();
std::string usbDeviceDir();

}  // namespace vorn::posix
