/*
 * Checks the countdown on a progress gauge. Starting it resets the gauge to red, 0 of 5 and
 * visible. Each one-second tick advances it, and the tick that reaches the maximum hides the gauge
 * and returns true.
 */
#include <gtest/gtest.h>

#include "download/Countdown.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/RecordingWindow.h"

namespace vorn::download {
namespace {

TEST(Countdown, FiveRedTicksThenHidden) {
  test::RecordingProgress view;
  view.setMaxValue(1300);
  view.setProgress(1300);  // where a transfer left the gauge

  startCountdown(view);
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.foreColor, GaugeColor::Red);
  EXPECT_EQ(view.range.maxValue(), 5);
  EXPECT_EQ(view.range.progress(), 0);
  EXPECT_EQ(kCountdownInterval, std::chrono::milliseconds(1000));

  for (int tick = 1; tick <= 4; ++tick) {
    EXPECT_FALSE(countdownTick(view)) << tick;
    // Four ticks give 20, 40, 60 and 80 percent of 5.
    EXPECT_EQ(view.range.percentDone(), 20 * tick);
    EXPECT_TRUE(view.visible);
  }
  EXPECT_TRUE(countdownTick(view));
  EXPECT_EQ(view.range.progress(), 5);
  EXPECT_FALSE(view.visible);
}

TEST(Countdown, TickAtTheMaximumEndsAtOnce) {
  test::RecordingProgress view;
  view.setMaxValue(3);
  view.setProgress(3);
  view.show();
  // Already at 3 of 3, the first tick ends without moving past the maximum.
  EXPECT_TRUE(countdownTick(view));
  EXPECT_EQ(view.range.progress(), 3);
  EXPECT_FALSE(view.visible);
}

}  // namespace
}  // namespace vorn::download
