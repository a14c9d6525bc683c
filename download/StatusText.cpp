/*
 * Turns transfer progress into what the operator sees. The progress view moves first; the
 * session's StatusText and the status bar then follow the view's position, not the raw count
 * passed in.
 */
#include "download/StatusText.h"

#include "download/OperatorWindow.h"

namespace vorn::download {
std::string byteCountText(std::int64_t count) {
  return std::to_string(count) + " Bytes";
}

void showTransferStart(const OperatorWindow& window, std::int64_t total) {
  ProgressView& progress = window.progress;
  progress.show();
  progress.setForeColor(GaugeColor::Blue);
  progress.setMaxValue(static_cast<std::int32_t>(total));
  // Setting 0 clears any position left from an earlier transfer.
  progress.setProgress(0);
}

void showBytesSent(const OperatorWindow& window, std::int64_t sent) {
  window.progress.showBytesSent(sent);
  std::string& statusText = window.session.StatusText;
  // Reads the view's position back after it moves, so the status bar and the gauge show the same
  // number.
  statusText = byteCountText(window.progress.progress());
  window.chrome.setStatusBarText(statusText);
}

void showWaiting(const OperatorWindow& window, std::int64_t confirmed,
                 std::chrono::milliseconds waited) {
  ProgressView& progress = window.progress;
  const std::int32_t before = progress.progress();
  progress.showWaiting(confirmed, waited);
  // A wait outside a counted transfer (a short command) has no count to show.
  if (progress.progress() == before) return;
  std::string& statusText = window.session.StatusText;
  statusText = byteCountText(progress.progress());
  window.chrome.setStatusBarText(statusText);
}

}  // namespace vorn::download
