#include "decode/Checksum.h"

#include <array>

namespace vorn::decode {

namespace {

using Table = std::array<std::uint16_t, 256>;

// Row k of table 0 is the remainder of byte k; row k of table j is that of byte k followed by j
// zero bytes, so eight bytes can be folded per step with independent look-ups.
constexpr std::array<Table, 8> makeTables() {
  std::array<Table, 8> tables{};
  for (std::uint32_t index = 0; index < 256; ++index) {
    std::uint16_t remainder = static_cast<std::uint16_t>(index);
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

constexpr std::array<Table, 8> kTables = makeTables();

std::uint16_t stepByte(std::uint16_t crc, std::uint8_t byte) {
  return static_cast<std::uint16_t>((crc >> 8) ^ kTables[0][(crc ^ byte) & 0xFFU]);
}

std::uint16_t stepEight(std::uint16_t crc, const std::uint8_t* p) {
  const std::uint8_t first = static_cast<std::uint8_t>(p[0] ^ (crc & 0xFFU));
  const std::uint8_t second = static_cast<std::uint8_t>(p[1] ^ (crc >> 8));
  return static_cast<std::uint16_t>(kTables[7][first] ^ kTables[6][second] ^ kTables[5][p[2]] ^
                                    kTables[4][p[3]] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^
                                    kTables[1][p[6]] ^ kTables[0][p[7]]);
}

}  // namespace

std::uint16_t modbusCrc(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) crc = stepEight(crc, bytes.data() + at);
  for (; at < bytes.size(); ++at) crc = stepByte(crc, bytes[at]);
  return crc;
}

std::uint16_t checksumRegister(std::span<const std::uint8_t> image) {
  const std::uint16_t crc = modbusCrc(image);
  return static_cast<std::uint16_t>((crc & 0xFFU) << 8 | crc >> 8);
}

std::uint16_t registerFromWire(std::uint8_t first, std::uint8_t second) {
  return static_cast<std::uint16_t>(first << 8 | second);
}

}  // namespace vorn::decode
