#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Registry.h"

namespace vorn::port {

struct UsbPrinterSearch {
  std::int32_t interfaceCount = 0;  // registered USB printer interfaces
  std::optional<std::string> path;  // interface path of the chosen printer
};

// Finds the first attached printer of the supported vendor in the registry.
UsbPrinterSearch FindUsbPrinter(const platform::Registry& registry);

}  // namespace vorn::port
