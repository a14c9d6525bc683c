#pragma once

// The firmware checksum: CRC-16/MODBUS over the image, carried as a register whose high byte
// (the MODBUS value's low byte) goes first on the wire.

#include <cstdint>
#include <span>

namespace vorn::decode {

// CRC-16/MODBUS: reflected polynomial 0xA001, start 0xFFFF, no final XOR.
std::uint16_t modbusCrc(std::span<const std::uint8_t> bytes);

// The register value the firmware commands send for this image: the MODBUS value, bytes exchanged.
std::uint16_t checksumRegister(std::span<const std::uint8_t> image);

// The register as two bytes read off the wire, first byte high.
std::uint16_t registerFromWire(std::uint8_t first, std::uint8_t second);

}  // namespace vorn::decode
