#include "cli/TerminalProgress.h"

namespace vorn::cli {

// The operations set the gauge to the bytes sent plus one; the terminal counts what went.
void TerminalProgress::setProgress(std::int32_t value) {
  range_.setProgress(value);
  const std::int32_t sent = value > range_.maxValue() ? range_.maxValue() : value - 1;
  reporter_.progress(sent < 0 ? 0 : sent, range_.maxValue());
}

}  // namespace vorn::cli
