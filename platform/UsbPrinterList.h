#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorn::platform {

// One attached USB printer of the maker.
struct UsbPrinter {
  // What opens it (PortId::usbPrinter): its device interface path on Windows, its device node
  // (/dev/usb/lp0) on Linux.
  std::string device;
  // The maker's serial number (on Linux the USB device's `serial` next to the interface, on
  // Windows the instance part of its names), or what the system names the unit by when it has none.
  // A watch remembers the printers it programmed by it.
  std::string instance;

  bool operator==(const UsbPrinter&) const = default;
};

// What USB discovery found.
struct UsbPrinterList {
  // USB printer interfaces the system knows of, the maker's or not.
  std::int32_t interfaceCount = 0;
  // The maker's printers, in discovery order: the first is the one "USB" stands for.
  std::vector<UsbPrinter> makers;
};

}  // namespace vorn::platform
