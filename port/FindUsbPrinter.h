#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Registry.h"

namespace vorn::port {

inline constexpr const char* kUsbPrintInterfaceClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
inline constexpr const char* kUsbPrintDriverListKey =
    "SYSTEM\\CurrentControlSet\\services\\usbprint\\Enum";

struct UsbPrinterSearch {
  std::int32_t interfaceCount = 0;  // registered USB printer interfaces
  std::optional<std::string> path;  // interface path of the chosen printer
};

// Finds the first attached printer of the supported vendor in the registry.
UsbPrinterSearch FindUsbPrinter(const platform::Registry& registry);

}  // namespace vorn::port
