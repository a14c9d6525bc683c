/*
 * Computes the firmware checksum from the shared MODBUS tables, then swaps its two bytes into the
 * register order that goes on the wire.
 */
#include "decode/Checksum.h"

#include "common/ModbusCrc.h"

namespace vorn::decode {

std::uint16_t modbusCrc(std::span<const std::uint8_t> bytes) {
  return common::modbusSteps(common::kModbusStart, bytes);
}

std::uint16_t checksumRegister(std::span<const std::uint8_t> image) {
  const std::uint16_t crc = modbusCrc(image);
  // For example, a CRC of 0x1234 becomes the register 0x3412.
  return static_cast<std::uint16_t>((crc & 0xFFU) << 8 | crc >> 8);
}

std::uint16_t registerFromWire(std::uint8_t first, std::uint8_t second) {
  return static_cast<std::uint16_t>(first << 8 | second);
}

}  // namespace vorn::decode
