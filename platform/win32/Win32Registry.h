#pragma once

#include "platform/Registry.h"

namespace vorn::win32 {

// HKEY_LOCAL_MACHINE, read only, in its 64-bit view also for a 32-bit program.
class Win32Registry : public platform::Registry {
 public:
  std::unique_ptr<platform::RegistryKey> openLocalMachine(std::string_view path) const override;
};

}  // namespace vorn::win32
