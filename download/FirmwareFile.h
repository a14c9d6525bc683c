#pragma once

#include <string>
#include <string_view>

#include "download/OperatorWindow.h"

namespace vorn::download {

inline constexpr std::string_view kFirmwareFileFilter = "*.bin (binary file)|*.bin|*.* |*.*";

// The message for an image too large for the firmware header.
std::string firmwareTooLargeText(const std::string& path);

// Refuses, with a message, a file whose size on disk the header cannot carry. True when refused.
bool refuseOversizeFirmware(OperatorWindow& window, const std::string& path);

}  // namespace vorn::download
