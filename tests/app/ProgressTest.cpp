#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "app/Progress.h"

namespace {

bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixelColor(x, y))) return true;
    }
  }
  return false;
}

}  // namespace

class ProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsBorderlessHiddenAndFixedSize() {
    TfrmProgress window(nullptr, 0, 0, 0);
    QCOMPARE(window.size(), QSize(670, 75));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.isWindow());
    QVERIFY(window.isHidden());
    QCOMPARE(window.windowTitle(), QStringLiteral("Progress"));
    QCOMPARE(window.ggProgress->parentWidget(), window.Panel1);
  }

  void zeroMaximumAtCreationKeepsTheDefaults() {
    TfrmProgress window(nullptr, 0, 0, 0);
    QCOMPARE(window.ggProgress->MinValue(), 0);
    QCOMPARE(window.ggProgress->MaxValue(), 100);
    QCOMPARE(window.ggProgress->Progress(), 0);
    QCOMPARE(window.ggProgress->ForeColor(), QColor(Qt::blue));
  }

  void gaugeRules_data() {
    QTest::addColumn<int>("maxFirst");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maxAfter");
    QTest::addColumn<int>("expectedMax");
    QTest::addColumn<int>("expectedProgress");
    // A maximum of 0 is not taken; the position is held within the range; lowering the maximum
    // below the position lowers the position.
    QTest::newRow("zero maximum ignored") << 1300 << 700 << 0 << 1300 << 700;
    QTest::newRow("one past the end held at max") << 1300 << 1301 << 1300 << 1300 << 1300;
    QTest::newRow("negative held at min") << 50 << -7 << 50 << 50 << 0;
    QTest::newRow("lower maximum lowers position") << 100 << 80 << 5 << 5 << 5;
    QTest::newRow("higher maximum keeps position") << 5 << 5 << 1000 << 1000 << 5;
  }

  void gaugeRules() {
    QFETCH(int, maxFirst);
    QFETCH(int, progress);
    QFETCH(int, maxAfter);
    QFETCH(int, expectedMax);
    QFETCH(int, expectedProgress);
    TCGauge gauge(nullptr);
    gauge.setMaxValue(maxFirst);
    gauge.setProgress(progress);
    gauge.setMaxValue(maxAfter);
    QCOMPARE(gauge.MaxValue(), expectedMax);
    QCOMPARE(gauge.Progress(), expectedProgress);
  }

  void maximumBelowMinimumIsRefused() {
    TCGauge gauge(nullptr);
    gauge.setMinValue(10);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, gauge.setMaxValue(5));
    QCOMPARE(gauge.MaxValue(), 100);
  }

  void progressViewDrivesTheGauge() {
    TfrmProgress window(nullptr, 0, 0, 0);
    vorn::download::ProgressView& view = window;
    view.setForeColor(vorn::download::GaugeColor::Red);
    view.setMaxValue(5);
    view.setProgress(9);
    QCOMPARE(window.ggProgress->ForeColor(), QColor(Qt::red));
    QCOMPARE(view.maxValue(), 5);
    QCOMPARE(view.progress(), 5);
  }

  void showCentresTheWindowAndHideHidesIt() {
    TfrmProgress window(nullptr, 0, 0, 0);
    window.show();
    QVERIFY(window.isVisible());
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    QVERIFY(qAbs(window.geometry().center().x() - screen->geometry().center().x()) <= 1);
    QVERIFY(qAbs(window.geometry().center().y() - screen->geometry().center().y()) <= 1);
    window.hide();
    QVERIFY(window.isHidden());
  }

  void halfwayBarIsBlueLeftWhiteRightWithInvertedText() {
    TCGauge gauge(nullptr);
    gauge.resize(400, 40);
    gauge.setMaxValue(200);
    gauge.setProgress(100);
    QCOMPARE(gauge.percentDone(), 50);
    const QImage image = gauge.grab().toImage();

    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(190, 3), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(210, 3), QColor(Qt::white));
    QCOMPARE(image.pixelColor(390, 20), QColor(Qt::white));

    // "50%" straddles the edge of the bar: yellow over blue, black over white.
    const QRect leftOfMiddle(150, 0, 50, 40);
    const QRect rightOfMiddle(200, 0, 50, 40);
    QVERIFY(anyPixel(image, leftOfMiddle,
                     [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; }));
    QVERIFY(anyPixel(image, rightOfMiddle,
                     [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }));
    QVERIFY(
        !anyPixel(image, rightOfMiddle, [](QColor c) { return c.blue() > 200 && c.red() < 60; }));
  }
};

QTEST_MAIN(ProgressTest)
#include "ProgressTest.moc"
