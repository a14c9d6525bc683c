/*
 * Shows the bitwise CRC of a fixed buffer in a message box.
 */
#include "download/Crc16SelfTest.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "download/Crc16.h"

namespace vorn::download {

void crc16SelfTest(const OperatorWindow& window) {
  const std::array<std::uint8_t, 8> buffer = {0x10, 0x01, 0x01, 0xFF, 0x50, 0x02, 0x02, 0x02};
  char text[8];
  // Only the first 3 of the 8 buffer bytes enter the CRC. Eight chars hold the four hex digits and
  // the terminator.
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(Crc16Bitwise(buffer.data(), 3)));
  window.messages.showMessage(text);
}

}  // namespace vorn::download
