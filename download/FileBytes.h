#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn::download {

// The largest file a download sends: the headers carry sizes as 32-bit signed decimals.
inline constexpr std::int64_t kLargestFileSize = 0x7FFFFFFF;

// A file read whole, or why not ("no such file", "it is a folder", "access refused", "read error",
// "not enough memory to hold the file (<size> bytes)").
struct FileRead {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string whyNot;
};

FileRead readFileBytes(const std::string& path);

// The size of a regular file without reading it; nothing when it cannot be told.
std::optional<std::uintmax_t> fileSizeOf(const std::string& path);

// The message for a file of 2 GiB or more.
std::string fileTooLargeText(const std::string& path);

}  // namespace vorn::download
