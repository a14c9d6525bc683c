#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn::download {

// The whole file in memory; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path);

// The size of a regular file without reading it; nothing when it cannot be told.
std::optional<std::uintmax_t> fileSizeOf(const std::string& path);

// "Cannot open file <name>", the message for a file that cannot be read.
std::string cannotOpenFileText(const std::string& path);

}  // namespace vorn::download
