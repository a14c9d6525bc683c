/*
 * Runs the progress window as a countdown. Starting resets and shows it, and each tick moves one
 * step until reaching the maximum hides it.
 */
#include "download/Countdown.h"

#include <limits>

namespace vorn::download {

void startCountdown(ProgressView& view) {
  view.setProgress(0);
  view.setMaxValue(kCountdownTicks);
  view.setForeColor(GaugeColor::Red);
  view.show();
}

bool countdownTick(ProgressView& view) {
  const std::int32_t current = view.progress();
  // The guard keeps current + 1 from overflowing. A bar already at or past its maximum ends on the
  // next tick.
  if (current < std::numeric_limits<std::int32_t>::max()) view.setProgress(current + 1);
  if (view.progress() < view.maxValue()) return false;
  view.hide();
  return true;
}

}  // namespace vorn::download
