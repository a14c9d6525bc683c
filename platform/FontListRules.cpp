/*
 * Applies the shared font-list rules: which registered fonts are listed, the order they are sorted
 * in, and the size reported for each font file.
 */
#include "platform/FontListRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/TextCase.h"

namespace vorn::platform {

// The "TrueType" check is case-sensitive but the "TTF" check is not, so "Sample Sans (TrueType)"
// with "sample.ttf" is listed, while "sub\sample.ttf" or "fonts/x.ttf" is not.
bool listsAsTrueType(std::string_view name, std::string_view file) {
  return name.find("TrueType") != std::string_view::npos && containsIgnoringCase(file, "TTF") &&
         file.find_first_of("\\/") == std::string_view::npos;
}

bool sortsBeforeIgnoringCase(std::string_view a, std::string_view b) {
  // Upper-casing first makes 'a' and 'A' equal, and the unsigned cast puts a byte like 0xC3 (195)
  // after 'Z' (90) rather than before it as a negative char.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(asciiUpper(x)) < static_cast<unsigned char>(asciiUpper(y));
  });
}

std::int64_t readableFileSize(const std::string& path) {
  const std::ifstream probe(path, std::ios::binary);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Both checks must pass: a file that exists but cannot be opened, or one whose size cannot be
  // read, gives -1.
  if (!probe || error) return -1;
  return static_cast<std::int64_t>(size);
}

}  // namespace vorn::platform
