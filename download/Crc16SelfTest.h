#pragma once

#include "download/OperatorWindow.h"

namespace vorn::download {

// The hidden self-test button: the bitwise CRC of 0x10 0x01 0x01 as four upper-case hexadecimal
// digits in a message box ("1275").
void crc16SelfTest(const OperatorWindow& window);

}  // namespace vorn::download
