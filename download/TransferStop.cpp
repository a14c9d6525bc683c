#include "download/TransferStop.h"

#include "download/StatusText.h"

namespace vorn::download {

std::string stoppedDownloadText(std::int64_t sent, std::int64_t total) {
  return "Download stopped: " + std::to_string(sent) + " of " + std::to_string(total) +
         " bytes of the file were sent.";
}

void reportStoppedDownload(OperatorWindow& window, std::int64_t sent, std::int64_t total) {
  setStatusText(byteCountText(sent));
  window.setStatusBarText(StatusText());
  window.showMessage(stoppedDownloadText(sent, total));
}

}  // namespace vorn::download
