/*
 * Lists installed TrueType fonts from the fonts key. It opens kFontsKey, or kFontsFallbackKey when
 * that is absent. It reads the value names in case-insensitive order and reads each as text.
 * listsAsTrueType chooses which values to keep, and each kept file is given its font folder path
 * and readable size.
 */
#include "platform/registry/FontsKeyWalk.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/FontListRules.h"
#include "platform/FontRegistry.h"

namespace vorn::platform {
namespace {

std::unique_ptr<RegistryKey> openFontsKey(const Registry& registry) {
  // The fallback is opened only when the first key does not open at all.
  if (auto key = registry.openLocalMachine(kFontsKey)) return key;
  return registry.openLocalMachine(kFontsFallbackKey);
}

std::string notTextCause(const std::string& valueName) {
  return "Invalid data type for '" + valueName + "'";
}

}  // namespace

FontListing walkFontsKey(const Registry& registry, const FontFolderPath& pathInFontFolder) {
  const auto key = openFontsKey(registry);
  if (!key) return FontListing::none();
  std::vector<std::string> names = key->valueNames();
  // The sort is stable, so names that differ only in case keep the key's order.
  std::stable_sort(names.begin(), names.end(), sortsBeforeIgnoringCase);
  FontListing listing;
  for (std::string& name : names) {
    TextValue file = key->textValue(name);
    // This check runs before the TrueType filter, so a value that is not text ends the walk even
    // if it would not have been listed.
    if (file.kind == TextValue::Kind::NotText) return FontListing::unreadable(notTextCause(name));
    if (!listsAsTrueType(name, file.text)) continue;
    std::string path = pathInFontFolder(file.text);
    const std::int64_t size = readableFileSize(path);
    listing.fonts.push_back({std::move(name), std::move(file.text), std::move(path), size});
  }
  return listing;
}

}  // namespace vorn::platform
