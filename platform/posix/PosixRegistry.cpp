/*
 * Passes every local-machine key lookup to the fontconfig font registry.
 */
#include "platform/posix/PosixRegistry.h"

namespace vorn::posix {

std::unique_ptr<platform::RegistryKey> PosixRegistry::openLocalMachine(
    std::string_view path) const {
  return fonts_.openLocalMachine(path);
}

}  // namespace vorn::posix
