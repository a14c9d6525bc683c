#pragma once

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::download {

inline constexpr int kDefaultFirmwarePacketSize = 512;

// The "Download Firmware" button: sends a firmware image chosen in the file dialog, or named by the
// first program argument in command-line mode (one or two arguments), then in that mode asks the
// window to close. `packetSize` is the packet size choice; values outside 1 to 2048 mean 512.
Outcome downloadFirmware(OperatorWindow& window, int packetSize = kDefaultFirmwarePacketSize);

}  // namespace vorn::download
