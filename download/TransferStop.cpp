#include "download/TransferStop.h"

#include "download/StatusText.h"

namespace vorn::download {

std::string stoppedDownloadText(const TransferOutcome& outcome, std::int64_t total,
                                platform::IoError cause) {
  const std::string why =
      cause == platform::IoError::None ? "" : " (" + std::string(platform::describe(cause)) + ")";
  if (outcome.fileBytesSent == total && !outcome.unsentAfterFile.empty()) {
    return "Download stopped" + why + ": all " + std::to_string(total) +
           " bytes of the file were sent, but not " + outcome.unsentAfterFile + ".";
  }
  return "Download stopped" + why + ": " + std::to_string(outcome.fileBytesSent) + " of " +
         std::to_string(total) + " bytes of the file were sent.";
}

void reportStoppedDownload(OperatorWindow& window, const TransferOutcome& outcome,
                           std::int64_t total, platform::IoError cause) {
  setStatusText(byteCountText(outcome.fileBytesSent));
  window.setStatusBarText(StatusText());
  window.showMessage(stoppedDownloadText(outcome, total, cause));
}

}  // namespace vorn::download
