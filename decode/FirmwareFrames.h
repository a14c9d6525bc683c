#pragma once

// The two firmware downloads: a header announcing the image size, the image, the checksum
// register high byte first, and the trailer 0x00..0x7F.

#include <cstdint>
#include <optional>
#include <span>

#include "decode/Frame.h"

namespace vorn::decode {

// "~O" CR LF "TAVRI_FW_MARK_STRING," CR LF "D0,<size>" CR LF CR CR, image, checksum, trailer.
std::optional<Frame> decodeFirmware(std::span<const std::uint8_t> data, std::size_t at);

// CR LF "~~INTERNALCOMMANDU,UPDATADLMODE,<size>" CR, image, checksum, trailer.
std::optional<Frame> decodeDlFirmware(std::span<const std::uint8_t> data, std::size_t at);

}  // namespace vorn::decode
