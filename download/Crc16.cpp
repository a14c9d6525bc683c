#include "download/Crc16.h"

#include "common/ModbusCrc.h"

namespace vorn::download {
namespace {

// The register is the MODBUS value with its two bytes exchanged.
std::uint16_t exchangeBytes(std::uint16_t value) {
  return static_cast<std::uint16_t>(value << 8 | value >> 8);
}

}  // namespace

std::uint16_t Crc16Step(std::uint16_t crcRegister, std::uint8_t byte) {
  return exchangeBytes(common::modbusStep(exchangeBytes(crcRegister), byte));
}

std::uint16_t Crc16Steps(std::uint16_t crcRegister, std::span<const std::uint8_t> bytes) {
  return exchangeBytes(common::modbusSteps(exchangeBytes(crcRegister), bytes));
}

std::uint16_t Crc16Bitwise(const std::uint8_t* data, std::uint16_t count) {
  std::uint16_t crcRegister = 0xFFFF;
  // A wider counter than the count, so that a count of 0xFFFF still ends.
  for (std::uint32_t i = 0; i <= count; ++i) {
    const std::uint16_t word = i < count ? data[i] : 0;
    for (int bit = 15; bit >= 0; --bit) {
      const bool carry = (crcRegister & 0x8000) != 0;
      crcRegister = static_cast<std::uint16_t>((crcRegister << 1) | ((word >> bit) & 1));
      if (carry) crcRegister ^= 0x1021;
    }
  }
  return crcRegister;
}

}  // namespace vorn::download
