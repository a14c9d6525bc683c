#pragma once

#include <cstdint>
#include <span>

namespace vorn::download {

inline constexpr std::uint16_t kCrc16Start = 0xFFFF;

// One table-driven step of the firmware checksum. Started at kCrc16Start and fed every image byte,
// the register holds the CRC-16/MODBUS of the bytes with its two bytes exchanged; downloads send
// its high byte first.
std::uint16_t Crc16Step(std::uint16_t crcRegister, std::uint8_t byte);

// Crc16Step over every byte in order, in one call for the transfer loops.
std::uint16_t Crc16Steps(std::uint16_t crcRegister, std::span<const std::uint8_t> bytes);

// The shift-register CRC (polynomial 0x1021, register start 0xFFFF) over 16-bit words, each holding
// one data byte in its low half, followed by one zero word.
std::uint16_t Crc16Bitwise(const std::uint8_t* data, std::uint16_t count);

}  // namespace vorn::download
