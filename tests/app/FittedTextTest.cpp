#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "app/FittedText.h"

namespace {

// Whether `caption` in `pixelSize` reads whole on `button`, measured against the style's own
// contents rectangle.
bool readsWhole(const QPushButton& button, int pixelSize) {
  QFont font = button.font();
  font.setPixelSize(pixelSize);
  const QFontMetrics metrics(font);
  QStyleOptionButton option;
  option.initFrom(&button);
  const QStyle* style = button.style();
  const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
  return metrics.horizontalAdvance(button.text()) + margin <= contents.width() &&
         metrics.height() <= contents.height();
}

}  // namespace

class FittedTextTest : public QObject {
  Q_OBJECT

 private slots:
  // A caption is drawn smaller only as far as it must be, and never below a readable floor.
  void captionShrinksOnlyAsFarAsNeeded_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("canFit");
    QTest::newRow("fits already") << "SEND" << QSize(118, 33) << true;
    QTest::newRow("too wide") << "Download DL Firmware" << QSize(120, 32) << true;
    QTest::newRow("too low") << "Continue" << QSize(98, 10) << true;
    QTest::newRow("cannot fit") << "Download DL Firmware" << QSize(20, 32) << false;
  }

  void captionShrinksOnlyAsFarAsNeeded() {
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, canFit);
    QPushButton button(caption);
    QFont font("Liberation Sans");
    font.setPixelSize(15);
    font.setBold(true);
    button.setFont(font);
    button.resize(size);

    vorn::app::fitCaption(button);

    const int fitted = button.font().pixelSize();
    QVERIFY(fitted <= 15);
    QVERIFY(button.font().bold());
    QCOMPARE(vorn::app::captionFits(button), canFit);
    QCOMPARE(readsWhole(button, fitted), canFit);
    if (!canFit) QCOMPARE(fitted, 6);
    if (fitted < 15) QVERIFY(!readsWhole(button, fitted + 1));
  }
};

QTEST_MAIN(FittedTextTest)
#include "FittedTextTest.moc"
