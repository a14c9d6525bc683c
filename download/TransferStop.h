#pragma once

#include <cstdint>
#include <string>

#include "download/OperatorWindow.h"
#include "download/PortWrites.h"
#include "platform/IoError.h"

namespace vorn::download {

// "Download stopped (<cause>): <sent> of <total> bytes of the file were sent."; without the
// parenthesis when the cause is not known, "at most <sent>" when the far end could not tell what
// it took. A stop after the whole file says what of the `bytesAfterFile` that follow it did not go
// out.
std::string stoppedDownloadText(const TransferOutcome& outcome, std::int64_t total,
                                std::int64_t bytesAfterFile, platform::IoError cause);

// Tells the operator that a download lost data and stopped: the status bar (and StatusText) show
// the bytes of the file that went out, without any checksum, and a message box says so and why.
void reportStoppedDownload(const OperatorWindow& window, const TransferOutcome& outcome,
                           std::int64_t total, std::int64_t bytesAfterFile,
                           platform::IoError cause);

}  // namespace vorn::download
