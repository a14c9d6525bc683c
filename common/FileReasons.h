#pragma once

// The words for a file that cannot be read, the same whether a download or the decoder reads it.

#include <string>
#include <string_view>

namespace vorn::common {

inline constexpr std::string_view kNoSuchFile = "no such file";
inline constexpr std::string_view kIsFolder = "it is a folder";
inline constexpr std::string_view kNotRegularFile = "it is not a regular file";
inline constexpr std::string_view kAccessRefused = "access refused";
inline constexpr std::string_view kReadError = "read error";

// "Cannot open file <name>".
inline std::string cannotOpenFileText(std::string_view name) {
  return "Cannot open file " + std::string(name);
}

// "Cannot read file <name>": opened, but its bytes could not be had.
inline std::string cannotReadFileText(std::string_view name) {
  return "Cannot read file " + std::string(name);
}

}  // namespace vorn::common
