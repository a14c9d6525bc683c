#pragma once

#include <memory>
#include <string_view>

#include "platform/Registry.h"
#include "platform/posix/FontconfigRegistry.h"
#include "platform/posix/SysfsRegistry.h"

namespace vorn::posix {

// The registry of the Linux machine: the font key from fontconfig, the USB printer keys from
// sysfs, nothing else.
class PosixRegistry : public platform::Registry {
 public:
  std::unique_ptr<platform::RegistryKey> openLocalMachine(std::string_view path) const override;

  const FontconfigRegistry& fonts() const { return fonts_; }

 private:
  FontconfigRegistry fonts_;
  SysfsRegistry usbPrinters_;
};

}  // namespace vorn::posix
