#pragma once

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR), the checksum of every
// firmware image. Header-only and below both the senders and the decoder, so that the two compute
// it from one table the compiler builds from the polynomial.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vorn::common {

inline constexpr std::uint16_t kModbusStart = 0xFFFF;

using ModbusTable = std::array<std::uint16_t, 256>;

// Row k of table 0 is the remainder of byte k; row k of table j is that of byte k followed by j
// zero bytes, so eight bytes can be folded per step with independent look-ups.
constexpr std::array<ModbusTable, 8> makeModbusTables() {
  std::array<ModbusTable, 8> tables{};
  for (std::uint32_t index = 0; index < 256; ++index) {
    auto remainder = static_cast<std::uint16_t>(index);
    for (int bit = 0; bit < 8; ++bit) {
      remainder = (remainder & 1U) ? static_cast<std::uint16_t>((remainder >> 1) ^ 0xA001U)
                                   : static_cast<std::uint16_t>(remainder >> 1);
    }
    tables[0][index] = remainder;
  }
  for (std::size_t j = 1; j < tables.size(); ++j) {
    for (std::size_t index = 0; index < 256; ++index) {
      const std::uint16_t previous = tables[j - 1][index];
      tables[j][index] = static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFFU]);
    }
  }
  return tables;
}

inline constexpr std::array<ModbusTable, 8> kModbusTables = makeModbusTables();

// The MODBUS value `crc` carried over one more byte.
constexpr std::uint16_t modbusStep(std::uint16_t crc, std::uint8_t byte) {
  return static_cast<std::uint16_t>((crc >> 8) ^ kModbusTables[0][(crc ^ byte) & 0xFFU]);
}

// The MODBUS value `crc` carried over every byte, eight at a time while there are eight.
constexpr std::uint16_t modbusSteps(std::uint16_t crc, std::span<const std::uint8_t> bytes) {
  const auto& t = kModbusTables;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    const std::uint8_t* p = bytes.data() + at;
    const auto first = static_cast<std::uint8_t>(p[0] ^ (crc & 0xFFU));
    const auto second = static_cast<std::uint8_t>(p[1] ^ (crc >> 8));
    crc = static_cast<std::uint16_t>(t[7][first] ^ t[6][second] ^ t[5][p[2]] ^ t[4][p[3]] ^
                                     t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
  }
  for (; at < bytes.size(); ++at) crc = modbusStep(crc, bytes[at]);
  return crc;
}

}  // namespace vorn::common
