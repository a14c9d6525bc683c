#pragma once

// The font and code-table downloads: CR LF "~H,<command>,<slot letter><name>,<size>" CR and the
// body, with no checksum or trailer.

#include <cstdint>
#include <optional>
#include <span>

#include "decode/Frame.h"

namespace vorn::decode {

// Command word "TTF".
std::optional<Frame> decodeFont(std::span<const std::uint8_t> data, std::size_t at);

// Command word "TTF_TABLE".
std::optional<Frame> decodeCodeTable(std::span<const std::uint8_t> data, std::size_t at);

}  // namespace vorn::decode
