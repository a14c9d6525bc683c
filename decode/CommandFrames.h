#pragma once

// The short printer commands, recognised by name, and free text lines.

#include <cstdint>
#include <optional>
#include <span>

#include "decode/Frame.h"
#include "decode/TextBytes.h"

namespace vorn::decode {

// "^Z" CR LF, "^D1,5" CR LF, the change-mode word, the read start, or a whole channel sequence
// (DLE EOT CR, "pw=" and four digits, "chan=<n>", "hop=0", "txp0=350" .. "txp3=350", each ending
// CR). A lone CR, the read stop, is a run of one CR.
std::optional<Frame> decodeCommand(std::span<const std::uint8_t> data, std::size_t at);

struct TextAttempt {
  std::optional<Frame> frame;
  // When there is no line: where the attempt failed. A line starting anywhere before this point
  // would fail there too.
  std::size_t failedAt = 0;
};

// Text bytes ending CR LF; CR LF alone is an empty line.
TextAttempt decodeTextLine(std::span<const std::uint8_t> data, std::size_t at);

}  // namespace vorn::decode
