#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::download {

inline constexpr std::string_view kDlModeFileFilter = "*.* |*.*|";
// The printer's loader takes images of at most 256 KiB.
inline constexpr std::int64_t kDlModeLargestFile = 262144;
inline constexpr std::string_view kDlModeTooLarge = "DL MODE SHOW LESS THEN 256KByte";

// CR LF "~~INTERNALCOMMANDU,UPDATADLMODE,<size>" CR.
std::string dlModeHeader(std::int64_t fileSize);

// The "Download DL Firmware" button: an image of at most 256 KiB with its checksum, then the
// five-second red countdown on the progress window.
Outcome downloadDlFirmware(const OperatorWindow& window);

}  // namespace vorn::download
