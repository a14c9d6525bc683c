#include "download/StatusText.h"

#include <algorithm>
#include <limits>

#include "download/OperatorWindow.h"

namespace vorn::download {
std::string byteCountText(std::int64_t count) {
  return std::to_string(count) + " Bytes";
}

void showTransferStart(OperatorWindow& window, std::int64_t total) {
  ProgressView& progress = window.progress();
  progress.show();
  progress.setForeColor(GaugeColor::Blue);
  progress.setMaxValue(static_cast<std::int32_t>(total));
  progress.setProgress(0);
}

void showBytesSent(OperatorWindow& window, std::int64_t sent) {
  const std::int64_t next =
      std::min<std::int64_t>(sent + 1, std::numeric_limits<std::int32_t>::max());
  window.progress().setProgress(static_cast<std::int32_t>(next));
  std::string& statusText = window.session().StatusText;
  statusText = byteCountText(window.progress().progress());
  window.setStatusBarText(statusText);
}

}  // namespace vorn::download
