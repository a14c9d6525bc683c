#include "platform/posix/FontconfigRegistry.h"

#include "platform/FontRegistry.h"
#include "platform/TextCase.h"
#include "platform/posix/ListedFonts.h"
#include "platform/posix/TextValuesKey.h"

namespace vorn::posix {

std::unique_ptr<platform::RegistryKey> FontconfigRegistry::openLocalMachine(
    std::string_view path) const {
  if (!platform::equalsIgnoringCase(path, platform::kFontsKey)) return nullptr;
  TextValuesKey::Values values;
  for (auto& font : listInstalledFonts()) {
    values.emplace_back(std::move(font.valueName), std::move(font.fileName));
  }
  return std::make_unique<TextValuesKey>(std::move(values));
}

}  // namespace vorn::posix
