#pragma once

// What the printer must receive for each download, built here apart from the program's own
// formatting code, so that a test compares the program against an independent picture.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes randomImage(std::size_t size, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byteValue(0, 255);
  Bytes image(size);
  for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(byteValue(random));
  return image;
}

inline void append(Bytes& wire, std::string_view text) {
  wire.insert(wire.end(), text.begin(), text.end());
}

inline void append(Bytes& wire, const Bytes& bytes) {
  wire.insert(wire.end(), bytes.begin(), bytes.end());
}

// The size as the headers carry it, in decimal. Appended on its own: GCC 12 at -O3 takes
// "text" + std::to_string(n) for an overlapping copy (a false -Wrestrict).
inline void appendNumber(Bytes& wire, std::size_t number) {
  append(wire, std::string_view(std::to_string(number)));
}

// CRC-16/MODBUS bit by bit.
inline std::uint16_t modbusCrc(const Bytes& data) {
  std::uint16_t crc = 0xFFFF;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// The status-bar form of the register that carries this MODBUS CRC: its bytes exchanged,
// upper-case hexadecimal, no leading zeros.
inline std::string crcText(std::uint16_t modbus) {
  std::ostringstream text;
  text << std::uppercase << std::hex << ((modbus & 0xFF) << 8 | modbus >> 8);
  return text.str();
}

// The checksum as the firmware commands carry it (the MODBUS CRC's low byte first), then the
// 128-byte trailer 0x00..0x7F.
inline void appendChecksumAndTrailer(Bytes& wire, const Bytes& image) {
  const std::uint16_t crc = modbusCrc(image);
  wire.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  wire.push_back(static_cast<std::uint8_t>(crc >> 8));
  for (int i = 0; i < 128; ++i) wire.push_back(static_cast<std::uint8_t>(i));
}

inline Bytes firmwareStream(const Bytes& image) {
  Bytes wire(20, 0x0D);
  append(wire, "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,");
  appendNumber(wire, image.size());
  append(wire, "\r\n\r\r");
  append(wire, image);
  appendChecksumAndTrailer(wire, image);
  return wire;
}

inline Bytes dlModeStream(const Bytes& image) {
  Bytes wire(25, 0x0D);
  append(wire, "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,");
  appendNumber(wire, image.size());
  append(wire, "\r");
  append(wire, image);
  appendChecksumAndTrailer(wire, image);
  return wire;
}

// The font and code-table commands: CR LF "~H,<command>,<letter><name>,<size>" CR and the file.
inline Bytes slotStream(std::string_view command, char letter, std::string_view name,
                        const Bytes& body) {
  Bytes wire;
  append(wire, "\r\n~H,");
  append(wire, command);
  append(wire, ",");
  wire.push_back(static_cast<std::uint8_t>(letter));
  append(wire, name);
  append(wire, ",");
  appendNumber(wire, body.size());
  append(wire, "\r");
  append(wire, body);
  return wire;
}

// Write-call sizes from runs of {how many calls, size of each}.
inline std::vector<std::size_t> runs(std::vector<std::pair<std::size_t, std::size_t>> runsOfSizes) {
  std::vector<std::size_t> sizes;
  for (const auto& [count, size] : runsOfSizes) sizes.insert(sizes.end(), count, size);
  return sizes;
}

// Whole packets of `packetSize` in one write each, the rest one byte per write.
inline std::vector<std::pair<std::size_t, std::size_t>> packetRuns(std::size_t size,
                                                                   std::size_t packetSize) {
  return {{size / packetSize, packetSize}, {size % packetSize, 1}};
}

}  // namespace vorn::test
