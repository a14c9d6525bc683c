#include <QtTest>
#include <memory>

#include "app/StartUp.h"
#include "app/Unit1.h"
#include "platform/sim/SimPlatform.h"

namespace {

int argc = 1;
char programName[] = "vorn-download";
char* argv[] = {programName, nullptr};

const QList<QSize> hicolorSizes{{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                {48, 48}, {64, 64}, {128, 128}, {256, 256}};

}  // namespace

// The icon comes from resources compiled into the static library: a lost resource initialiser or
// a renamed PNG leaves a null icon, and the window manager then shows a generic one.
class IconTest : public QObject {
  Q_OBJECT

  std::unique_ptr<vorn::app::GuardedApplication> application;

 private slots:
  void initTestCase() { application = std::make_unique<vorn::app::GuardedApplication>(argc, argv); }
  void cleanupTestCase() { application.reset(); }

  void applicationIconHasEveryHicolorSize() {
    const QIcon icon = vorn::app::applicationIcon();
    QCOMPARE(icon.availableSizes(), hicolorSizes);
    for (const QSize& size : hicolorSizes) {
      const QImage image = icon.pixmap(size).toImage();
      QCOMPARE(image.size(), size);
      // Drawn, not blank: the centre (where the arrow meets the printer) is opaque.
      QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    }
  }

  // The program's application object hands the icon to every window, the main window first.
  void mainWindowCarriesTheIcon() {
    QCOMPARE(QApplication::windowIcon().availableSizes(), hicolorSizes);
    vorn::sim::SimPlatform platform;
    vorn::download::Session session;
    TForm1 window(platform, session, {});
    QCOMPARE(window.windowIcon().availableSizes(), hicolorSizes);
  }
};

QTEST_APPLESS_MAIN(IconTest)
#include "IconTest.moc"
