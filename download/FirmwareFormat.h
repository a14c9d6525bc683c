#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::download {

inline constexpr std::string_view kFirmwareFileFilter = "*.bin (binary file)|*.bin|*.* |*.*";
inline constexpr int kFirmwareLeadingCarriageReturns = 20;

// "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,<imageSize>\r\n", 32 characters plus the digits of the size.
std::string firmwareHeader(std::int64_t imageSize);

// Everything before the image: 20 carriage returns, the header, two more carriage returns.
std::vector<std::uint8_t> firmwarePreamble(std::int64_t imageSize);

// The 128 bytes after the checksum of both firmware commands: 0x00, 0x01, ... 0x7F.
std::array<std::uint8_t, 128> firmwareTrailer();

// After the image: the checksum and the trailer, and how a stop between them is told.
inline constexpr std::int64_t kChecksumBytes = 2;
inline constexpr std::int64_t kBytesAfterImage = kChecksumBytes + 128;
inline constexpr std::string_view kChecksumAndTrailer = "the checksum and trailer";
inline constexpr std::string_view kTrailer = "the trailer";

// The checksum as it goes on the wire: the register's high byte, then its low byte.
std::array<std::uint8_t, 2> crcWireBytes(std::uint16_t crcRegister);

// The register in upper-case hexadecimal without leading zeros ("ABC" for 0x0ABC).
std::string crcHexText(std::uint16_t crcRegister);

}  // namespace vorn::download
