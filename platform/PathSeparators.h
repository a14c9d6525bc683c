#pragma once

#include <string_view>

namespace vorn::platform {

// The characters that end a folder in a file path here. Paths are kept as the bytes the system
// gave them, so file names are cut out by these rather than re-encoded.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

// The last part of `path`, after its last separator.
constexpr std::string_view fileNameOf(std::string_view path) {
  const auto separator = path.find_last_of(kPathSeparators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace vorn::platform
