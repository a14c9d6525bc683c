#pragma once

#include <string_view>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::download {

inline constexpr std::string_view kBinaryFileFilter = "*.* |*.*";
// Shown once the port is open; the file goes out when the operator dismisses it.
inline constexpr std::string_view kBinaryFileConfirmation = "ok";

// The "Download Binary File" button: any file, unchanged, in 1024-byte packets.
Outcome downloadBinaryFile(const OperatorWindow& window);

}  // namespace vorn::download
