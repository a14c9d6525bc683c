#pragma once

#include <memory>
#include <string_view>

#include "platform/Registry.h"

namespace vorn::posix {

// The two registry keys that USB printer discovery reads (platform/UsbPrinterRegistry.h), made
// from the printers that sysfs shows at the moment a key is opened: the interface class key with
// one subkey per printer, and the driver list key with "Count" and "0", "1", ...
// No other key exists. Paths compare without regard to letter case.
class SysfsRegistry : public platform::Registry {
 public:
  std::unique_ptr<platform::RegistryKey> openLocalMachine(std::string_view path) const override;
};

}  // namespace vorn::posix
