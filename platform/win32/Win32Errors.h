#pragma once

#include <cstdint>

#include "platform/IoError.h"

namespace vorn::win32 {

// The cause the operator is told for a Win32 error code (GetLastError), the same causes the Linux
// backend tells. `device`: the name is a device ("LPT1", "\\.\COM3", a USB path), where an access
// refusal means that another program holds it.
platform::IoError openErrorFrom(std::uint32_t code, bool device);
platform::IoError writeErrorFrom(std::uint32_t code);

}  // namespace vorn::win32
