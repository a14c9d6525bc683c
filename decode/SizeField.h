#pragma once

// The decimal size a download header announces, judged by how the senders print it.

#include <cstdint>
#include <string_view>

#include "decode/Frame.h"

namespace vorn::decode {

// Ten digits hold any size a 32-bit sender can announce.
inline constexpr std::size_t kSizeDigits = 10;
// The senders refuse files of 2 GiB or more: their headers carry a 32-bit signed size.
inline constexpr std::uint64_t kLargestSize = 0x7FFFFFFF;
inline constexpr std::uint64_t kLargestDlModeImage = 262144;

// 1 to kSizeDigits decimal digits.
bool isSizeText(std::string_view text);

// Sets the frame's announced size from `digits` (size text) and notes a leading zero or a size
// over `limit`.
void announceSize(Frame& frame, std::string_view digits, std::uint64_t limit);

}  // namespace vorn::decode
