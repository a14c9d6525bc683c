#pragma once

#include "platform/Registry.h"
#include "platform/UsbPrinterList.h"

namespace vorn::platform {

// The maker's attached printers as the registry lists them: every registered USB printer
// interface whose path carries a maker's marker and that a driver entry of the maker confirms, in
// the order of the interface class key. Each printer's device is its interface path.
UsbPrinterList findUsbPrinters(const Registry& registry);

}  // namespace vorn::platform
