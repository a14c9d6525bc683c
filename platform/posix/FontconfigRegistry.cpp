/*
 * Builds the font registry key from a fresh font listing and keeps that listing, so that later
 * lookups by file name need no second scan.
 */
#include "platform/posix/FontconfigRegistry.h"

#include "platform/FontRegistry.h"
#include "platform/TextCase.h"
#include "platform/posix/ListedFonts.h"
#include "platform/posix/TextValuesKey.h"

namespace vorn::posix {

std::unique_ptr<platform::RegistryKey> FontconfigRegistry::openLocalMachine(
    std::string_view path) const {
  if (!platform::equalsIgnoringCase(path, platform::kFontsKey)) return nullptr;
  // Each open of the fonts key rescans and replaces the kept listing, so listedPath answers only
  // from the latest open.
  lastListing_ = listInstalledFonts();
  TextValuesKey::Values values;
  for (const auto& font : lastListing_) values.emplace_back(font.valueName, font.fileName);
  return std::make_unique<TextValuesKey>(std::move(values));
}

std::optional<std::string> FontconfigRegistry::listedPath(std::string_view fileName) const {
  for (const auto& font : lastListing_) {
    if (font.fileName == fileName) return font.path;
  }
  return std::nullopt;
}

}  // namespace vorn::posix
