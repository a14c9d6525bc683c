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

// The first `count` bytes of a stream: what a printer took before it went away.
inline Bytes firstBytes(Bytes stream, std::size_t count) {
  stream.resize(count);
  return stream;
}

inline void append(Bytes& wire, std::string_view text) {
  wire.insert(wire.end(), text.begin(), text.end());
}

inline void append(Bytes& wire, const Bytes& bytes) {
  wire.insert(wire.end(), bytes.begin(), bytes.end());
}

// The text that frames a body: `returns` carriage returns, then the header, its size in decimal
// and the header's end. Made in a stream: GCC 12 at -O3 warns falsely (-Wrestrict, -Warray-bounds,
// -Wstringop-overflow) on the same text put together with std::string and vector inserts.
inline Bytes frameStart(std::size_t returns, std::string_view header, std::size_t size,
                        std::string_view end) {
  std::ostringstream text;
  text << std::string(returns, '\r') << header << size << end;
  const std::string bytes = text.str();
  return Bytes(bytes.begin(), bytes.end());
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
  Bytes wire = frameStart(20, "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,", image.size(), "\r\n\r\r");
  append(wire, image);
  appendChecksumAndTrailer(wire, image);
  return wire;
}

inline Bytes dlModeStream(const Bytes& image) {
  Bytes wire = frameStart(25, "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,", image.size(), "\r");
  append(wire, image);
  appendChecksumAndTrailer(wire, image);
  return wire;
}

// The font and code-table commands: CR LF "~H,<command>,<letter><name>,<size>" CR and the file.
inline Bytes slotStream(std::string_view command, char letter, std::string_view name,
                        const Bytes& body) {
  const std::string header =
      "\r\n~H," + std::string(command) + "," + letter + std::string(name) + ",";
  Bytes wire = frameStart(0, header, body.size(), "\r");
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
