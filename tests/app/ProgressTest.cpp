/*
 * Tests the progress window and its gauge. They cover the window's fixed shape and hidden start,
 * the gauge's range rules, the ProgressView interface driving the gauge, centring on show, and the
 * painted bar and text colours. anyPixel searches a grabbed image for a colour matching a
 * predicate.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/Progress.h"
#include "tests/support/QtPrinters.h"

namespace {

bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
  // QRect's bottom() and right() are inclusive (top + height - 1), so <= covers the whole area.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixelColor(x, y))) return true;
    }
  }
  return false;
}

TEST(Progress, WindowIsBorderlessHiddenAndFixedSize) {
  // A maximum of 0 at creation leaves the gauge on its defaults, checked in the next test.
  TfrmProgress window(nullptr, 0, 0, 0);
  EXPECT_EQ(window.size(), QSize(670, 75));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.isWindow());
  EXPECT_TRUE(window.isHidden());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Progress"));
  EXPECT_EQ(window.ggProgress->parentWidget(), window.Panel1);
}

TEST(Progress, ZeroMaximumAtCreationKeepsTheDefaults) {
  TfrmProgress window(nullptr, 0, 0, 0);
  EXPECT_EQ(window.ggProgress->MinValue(), 0);
  EXPECT_EQ(window.ggProgress->MaxValue(), 100);
  EXPECT_EQ(window.ggProgress->Progress(), 0);
  EXPECT_EQ(window.ggProgress->ForeColor(), QColor(Qt::blue));
}

struct GaugeCase {
  const char* tag;
  int maxFirst;
  int progress;
  int maxAfter;
  int expectedMax;
  int expectedProgress;
};

// A maximum of 0 is not taken; the position is held within the range; lowering the maximum below
// the position lowers the position.
TEST(Progress, GaugeRules) {
  // Each case sets a maximum, then a progress, then a second maximum. For example, in "lower
  // maximum lowers position", maximum 100 with progress 80 followed by maximum 5 gives 5 and 5.
  const std::vector<GaugeCase> cases{
      {"zero maximum ignored", 1300, 700, 0, 1300, 700},
      {"one past the end held at max", 1300, 1301, 1300, 1300, 1300},
      {"negative held at min", 50, -7, 50, 50, 0},
      {"lower maximum lowers position", 100, 80, 5, 5, 5},
      {"higher maximum keeps position", 5, 5, 1000, 1000, 5},
  };
  for (const GaugeCase& c : cases) {
    SCOPED_TRACE(c.tag);
    TCGauge gauge(nullptr);
    gauge.setMaxValue(c.maxFirst);
    gauge.setProgress(c.progress);
    gauge.setMaxValue(c.maxAfter);
    EXPECT_EQ(gauge.MaxValue(), c.expectedMax);
    EXPECT_EQ(gauge.Progress(), c.expectedProgress);
  }
}

TEST(Progress, MaximumBelowMinimumIsRefused) {
  TCGauge gauge(nullptr);
  gauge.setMinValue(10);
  EXPECT_THROW(gauge.setMaxValue(5), std::invalid_argument);
  // The refused call leaves the default maximum of 100 in place.
  EXPECT_EQ(gauge.MaxValue(), 100);
}

TEST(Progress, ProgressViewDrivesTheGauge) {
  TfrmProgress window(nullptr, 0, 0, 0);
  vorn::download::ProgressView& view = window;
  view.setForeColor(vorn::download::GaugeColor::Red);
  view.setMaxValue(5);
  // A progress of 9 against a maximum of 5 is held at 5.
  view.setProgress(9);
  EXPECT_EQ(window.ggProgress->ForeColor(), QColor(Qt::red));
  EXPECT_EQ(view.maxValue(), 5);
  EXPECT_EQ(view.progress(), 5);
}

TEST(Progress, ShowCentresTheWindowAndHideHidesIt) {
  TfrmProgress window(nullptr, 0, 0, 0);
  window.show();
  EXPECT_TRUE(window.isVisible());
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // Allows one pixel of rounding when the window and screen sizes differ in parity.
  EXPECT_LE(qAbs(window.geometry().center().x() - screen->geometry().center().x()), 1);
  EXPECT_LE(qAbs(window.geometry().center().y() - screen->geometry().center().y()), 1);
  window.hide();
  EXPECT_TRUE(window.isHidden());
}

TEST(Progress, HalfwayBarIsBlueLeftWhiteRightWithInvertedText) {
  TCGauge gauge(nullptr);
  gauge.resize(400, 40);
  gauge.setMaxValue(200);
  gauge.setProgress(100);
  // 100 of 200 gives 50%, so the bar should end at x = 200 of the 400-pixel width.
  EXPECT_EQ(gauge.percentDone(), 50);
  const QImage image = gauge.grab().toImage();

  // Points at x 10 and 190 lie inside the bar; points at x 210 and 390 lie past it.
  EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(190, 3), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(210, 3), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(390, 20), QColor(Qt::white));

  // "50%" straddles the edge of the bar: yellow over blue, black over white.
  const QRect leftOfMiddle(150, 0, 50, 40);
  // Two 50-pixel strips on either side of the bar's end, where the centred "50%" text falls.
  const QRect rightOfMiddle(200, 0, 50, 40);
  // Yellow means high red and green with low blue.
  EXPECT_TRUE(anyPixel(image, leftOfMiddle,
                       [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; }));
  EXPECT_TRUE(anyPixel(image, rightOfMiddle,
                       [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }));
  // No bar blue may appear right of x = 200.
  EXPECT_FALSE(
      anyPixel(image, rightOfMiddle, [](QColor c) { return c.blue() > 200 && c.red() < 60; }));
}

}  // namespace
