#pragma once

#include <chrono>

#include "download/OperatorWindow.h"

namespace vorn::download {

// The five-second countdown shown after a DL-mode download: the bar fills in red by a fifth on
// every tick of the main window's timer, then the window disappears.
inline constexpr std::chrono::milliseconds kCountdownInterval{1000};
inline constexpr std::int32_t kCountdownTicks = 5;

// Puts the gauge at 0 of 5 in red and shows the window; the caller then starts its timer with
// kCountdownInterval.
void startCountdown(ProgressView& view);

// One timer tick: one step on; at the maximum the window is hidden. True when the countdown has
// ended and the caller's timer must stop.
bool countdownTick(ProgressView& view);

}  // namespace vorn::download
