/*
 * Feeds the gauge's values to the reporter as bytes sent of the total.
 */
#include "cli/TerminalProgress.h"

#include <algorithm>

namespace vorn::cli {

void TerminalProgress::setProgress(std::int32_t value) {
  range_.setProgress(value);
  reporter_.progress(range_.progress(), range_.maxValue());
}

void TerminalProgress::showBytesSent(std::int64_t sent) {
  // Counts outside the gauge's range are clamped before narrowing to 32 bits.
  const std::int64_t shown = std::clamp<std::int64_t>(sent, 0, range_.maxValue());
  setProgress(static_cast<std::int32_t>(shown));
}

void TerminalProgress::showWaiting(std::int64_t confirmed, std::chrono::milliseconds) {
  // The gauge's count plus the confirmed part of the write under way, clamped to the range.
  const std::int64_t sent =
      std::clamp<std::int64_t>(std::int64_t{range_.progress()} + confirmed, 0, range_.maxValue());
  reporter_.waiting(sent, range_.maxValue());
}

}  // namespace vorn::cli
