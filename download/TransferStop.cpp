#include "download/TransferStop.h"

#include "download/StatusText.h"

namespace vorn::download {

std::string stoppedDownloadText(std::int64_t sent, std::int64_t total, platform::IoError cause) {
  const std::string why =
      cause == platform::IoError::None ? "" : " (" + std::string(platform::describe(cause)) + ")";
  return "Download stopped" + why + ": " + std::to_string(sent) + " of " + std::to_string(total) +
         " bytes of the file were sent.";
}

void reportStoppedDownload(OperatorWindow& window, std::int64_t sent, std::int64_t total,
                           platform::IoError cause) {
  setStatusText(byteCountText(sent));
  window.setStatusBarText(StatusText());
  window.showMessage(stoppedDownloadText(sent, total, cause));
}

}  // namespace vorn::download
