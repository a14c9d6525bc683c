#pragma once

// What a text line is made of: printable ASCII and tabs. Looked up in a table, since the frame
// search asks it of nearly every byte.

#include <array>
#include <cstdint>

namespace vorn::decode {

namespace detail {

constexpr std::array<bool, 256> makeTextTable() {
  std::array<bool, 256> text{};
  for (int byte = 0x20; byte < 0x7F; ++byte) text[static_cast<std::size_t>(byte)] = true;
  text['\t'] = true;
  return text;
}

inline constexpr std::array<bool, 256> kTextBytes = makeTextTable();

}  // namespace detail

inline bool isText(std::uint8_t byte) {
  return detail::kTextBytes[byte];
}

}  // namespace vorn::decode
