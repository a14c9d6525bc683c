#pragma once

#include <memory>
#include <string_view>

#include "platform/Registry.h"
#include "platform/posix/FontconfigRegistry.h"

namespace vorn::posix {

// The registry of the Linux machine: the font key from fontconfig, nothing else.
class PosixRegistry : public platform::Registry {
 public:
  std::unique_ptr<platform::RegistryKey> openLocalMachine(std::string_view path) const override;

  const FontconfigRegistry& fonts() const { return fonts_; }

 private:
  FontconfigRegistry fonts_;
};

}  // namespace vorn::posix
