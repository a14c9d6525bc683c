// The icon comes from resources compiled into the static library: a lost resource initialiser or
// a renamed PNG leaves a null icon, and the window manager then shows a generic one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>

#include "app/StartUp.h"
#include "app/Unit1.h"
#include "download/Session.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/QtPrinters.h"

namespace {

const QList<QSize> hicolorSizes{{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                {48, 48}, {64, 64}, {128, 128}, {256, 256}};

TEST(Icon, ApplicationIconHasEveryHicolorSize) {
  const QIcon icon = vorn::app::applicationIcon();
  ASSERT_EQ(icon.availableSizes(), hicolorSizes);
  for (const QSize& size : hicolorSizes) {
    SCOPED_TRACE(size.width());
    const QImage image = icon.pixmap(size).toImage();
    ASSERT_EQ(image.size(), size);
    // Drawn, not blank: the centre (where the arrow meets the printer) is opaque.
    EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
  }
}

// The program's application object (the one the tests run in) hands the icon to every window,
// the main window first.
TEST(Icon, MainWindowCarriesTheIcon) {
  ASSERT_EQ(QApplication::windowIcon().availableSizes(), hicolorSizes);
  vorn::sim::SimPlatform platform;
  vorn::download::Session session;
  TForm1 window(platform, session, {});
  EXPECT_EQ(window.windowIcon().availableSizes(), hicolorSizes);
}

}  // namespace
