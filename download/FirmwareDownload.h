#pragma once

#include <optional>
#include <string>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::download {

inline constexpr int kDefaultFirmwarePacketSize = 512;

// The "Download Firmware" button: sends a firmware image chosen in the file dialog; or, for the
// unattended download the program was started for, `unattendedFile` without a dialog (an empty
// name sends nothing), and then asks the window to close. `packetSize` is the packet size choice;
// values outside 1 to 2048 mean 512.
Outcome downloadFirmware(const OperatorWindow& window, int packetSize = kDefaultFirmwarePacketSize,
                         const std::optional<std::string>& unattendedFile = std::nullopt);

}  // namespace vorn::download
