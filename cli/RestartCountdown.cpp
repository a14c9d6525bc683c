/*
 * Counts the printer's restart down in whole ticks, telling the reporter once at the start and
 * again after each tick slept.
 */
#include "cli/RestartCountdown.h"

#include "download/Countdown.h"

namespace vorn::cli {

void tellRestart(Reporter& reporter, platform::Platform& platform, bool wait) {
  const auto tick = std::chrono::duration_cast<std::chrono::seconds>(download::kCountdownInterval);
  const auto whole = tick * download::kCountdownTicks;
  reporter.restarting(whole, whole);
  // Off a live terminal and without `wait`, the first notice is all.
  if (!wait && reporter.mode() != Reporter::Mode::Live) return;
  for (auto left = whole; left.count() > 0; left -= tick) {
    platform.sleep(tick);
    if (platform.interruptSignal() != 0) return;
    reporter.restarting(left - tick, whole);
  }
}

}  // namespace vorn::cli
