#pragma once

#include <cstdint>

namespace vorn::platform {

// The members of a serial device control block that this program reads or changes.
struct SerialSettings {
  std::uint32_t baudRate = 0;
  std::uint8_t byteSize = 0;
  std::uint8_t parity = 0;    // kNoParity, ...
  std::uint8_t stopBits = 0;  // kOneStopBit, ...
  bool outX = false;          // XON/XOFF on output
  bool inX = false;           // XON/XOFF on input
  bool outxCtsFlow = false;   // output waits for CTS
  std::uint8_t rtsControl = 0;
  std::uint8_t dtrControl = 0;
};

inline constexpr std::uint8_t kNoParity = 0;
inline constexpr std::uint8_t kOneStopBit = 0;
inline constexpr std::uint8_t kRtsControlHandshake = 2;
inline constexpr std::uint8_t kDtrControlEnable = 1;

// Time-outs in milliseconds, as the serial driver takes them.
struct SerialTimeouts {
  std::uint32_t readInterval = 0;
  std::uint32_t readTotalMultiplier = 0;
  std::uint32_t readTotalConstant = 0;
  std::uint32_t writeTotalMultiplier = 0;
  std::uint32_t writeTotalConstant = 0;
};

// Event mask bits.
inline constexpr std::uint32_t kEvRxFlag = 0x0002;
inline constexpr std::uint32_t kEvTxEmpty = 0x0004;
inline constexpr std::uint32_t kEvCts = 0x0008;
inline constexpr std::uint32_t kEvDsr = 0x0010;
inline constexpr std::uint32_t kEvBreak = 0x0040;
inline constexpr std::uint32_t kEvPErr = 0x0200;

// Modem status bits.
inline constexpr std::uint32_t kModemCtsOn = 0x0010;
inline constexpr std::uint32_t kModemDsrOn = 0x0020;
inline constexpr std::uint32_t kModemRingOn = 0x0040;
inline constexpr std::uint32_t kModemRlsdOn = 0x0080;

}  // namespace vorn::platform
