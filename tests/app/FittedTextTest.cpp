/*
 * Checks that fitCaption lowers a bold button caption's pixel size just until the caption fits,
 * and stops at 6 when nothing fits. The check measures with the style's own contents rectangle and
 * margin, independently of captionFits. The four cases cover a caption that already fits, one too
 * wide, one too low and one that can never fit.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <vector>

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
  // The text plus the button margin must fit the width, and one line height must fit the height.
  return metrics.horizontalAdvance(button.text()) + margin <= contents.width() &&
         metrics.height() <= contents.height();
}

struct CaptionCase {
  const char* tag;
  const char* caption;
  QSize size;
  bool canFit;
};

// A caption is drawn smaller only as far as it must be, and never below a readable floor.
TEST(FittedText, CaptionShrinksOnlyAsFarAsNeeded) {
  const std::vector<CaptionCase> cases{
      {"fits already", "SEND", {118, 33}, true},
      {"too wide", "Download DL Firmware", {120, 32}, true},
      {"too low", "Continue", {98, 10}, true},
      {"cannot fit", "Download DL Firmware", {20, 32}, false},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.tag);
    QPushButton button(c.caption);
    QFont font("Liberation Sans");
    font.setPixelSize(15);
    font.setBold(true);
    button.setFont(font);
    button.resize(c.size);

    // Every case starts from 15 px bold, so a fitted size below 15 means the caption shrank.
    vorn::app::fitCaption(button);

    const int fitted = button.font().pixelSize();
    EXPECT_LE(fitted, 15);
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(vorn::app::captionFits(button), c.canFit);
    EXPECT_EQ(readsWhole(button, fitted), c.canFit);
    if (!c.canFit) {
      // Where nothing fits, the size bottoms out at the floor rather than going lower.
      EXPECT_EQ(fitted, 6);
    }
    if (fitted < 15) {
      // One pixel larger would no longer fit, which shows the shrink went no further than it had
      // to.
      EXPECT_FALSE(readsWhole(button, fitted + 1));
    }
  }
}

}  // namespace
