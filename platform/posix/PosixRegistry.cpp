#include "platform/posix/PosixRegistry.h"

namespace vorn::posix {

std::unique_ptr<platform::RegistryKey> PosixRegistry::openLocalMachine(
    std::string_view path) const {
  if (auto key = fonts_.openLocalMachine(path)) return key;
  return usbPrinters_.openLocalMachine(path);
}

}  // namespace vorn::posix
