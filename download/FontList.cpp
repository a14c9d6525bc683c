#include "download/FontList.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "download/FileBytes.h"
#include "platform/FontRegistry.h"
#include "platform/TextCase.h"

namespace vorn::download {
namespace {

std::unique_ptr<platform::RegistryKey> openFontsKey(const platform::Registry& registry) {
  if (auto key = registry.openLocalMachine(platform::kFontsKey)) return key;
  return registry.openLocalMachine(platform::kFontsFallbackKey);
}

// Bytes beyond ASCII compare unsigned, so that accented names sort after the plain ones.
bool lessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(platform::asciiUpper(x)) <
           static_cast<unsigned char>(platform::asciiUpper(y));
  });
}

// The size of a file that can be opened for reading; a font the program could not send shows -1.
std::int64_t readableSize(const std::string& path) {
  const std::ifstream probe(path, std::ios::binary);
  const auto size = fileSizeOf(path);
  if (!probe || !size) return -1;
  return static_cast<std::int64_t>(*size);
}

struct FontValue {
  std::string name;
  std::string file;
};

// Every value is read, listed or not, so a value that is not text stops the whole list.
std::vector<FontValue> sortedValues(const platform::RegistryKey& key) {
  std::vector<std::string> names = key.valueNames();
  std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
  std::vector<FontValue> values;
  for (std::string& name : names) {
    std::string file = key.textValue(name).value_or("");
    values.push_back({std::move(name), std::move(file)});
  }
  return values;
}

}  // namespace

bool listsAsTrueType(std::string_view name, std::string_view file) {
  return name.find("TrueType") != std::string_view::npos &&
         platform::containsIgnoringCase(file, "TTF") &&
         file.find_first_of("\\/") == std::string_view::npos;
}

std::optional<std::vector<FontRow>> readFontList(platform::Platform& platform) {
  std::vector<FontValue> values;
  {
    const auto key = openFontsKey(platform.registry());
    if (!key) return std::nullopt;
    values = sortedValues(*key);
  }
  std::vector<FontRow> rows;
  for (FontValue& value : values) {
    if (!listsAsTrueType(value.name, value.file)) continue;
    const std::int64_t size = readableSize(platform.fontFilePath(value.file));
    rows.push_back({std::move(value.name), std::move(value.file), size});
  }
  return rows;
}

}  // namespace vorn::download
