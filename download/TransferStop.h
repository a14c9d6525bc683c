#pragma once

#include <cstdint>
#include <string>

#include "download/OperatorWindow.h"

namespace vorn::download {

// "Download stopped: <sent> of <total> bytes of the file were sent."
std::string stoppedDownloadText(std::int64_t sent, std::int64_t total);

// Tells the operator that a download lost data and stopped: the status bar (and StatusText) show
// the bytes of the file that went out, without any checksum, and a message box says so.
void reportStoppedDownload(OperatorWindow& window, std::int64_t sent, std::int64_t total);

}  // namespace vorn::download
