#include "app/FittedText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace vorn::app {
namespace {

// Below this a caption is unreadable anyway; it is left clipped rather than shrunk further.
constexpr int kSmallestPixelSize = 6;

bool shrinkFont(QWidget& widget) {
  QFont font = widget.font();
  if (font.pixelSize() <= kSmallestPixelSize) return false;
  font.setPixelSize(font.pixelSize() - 1);
  widget.setFont(font);
  return true;
}

// The room the style leaves a caption: the button less its frame on each side and its margin.
QSize captionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const QStyle* style = button.style();
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
  return {button.width() - 2 * frame - margin, button.height() - 2 * frame};
}

void growToText(QLabel& label, QSize laidOut) {
  label.resize(laidOut.expandedTo(label.sizeHint()));
}

// The last pixel row the label's text inks, counted from the label's top.
int inkBottom(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QRect textBox = label.style()->itemTextRect(
      metrics, label.contentsRect(), label.alignment(), label.isEnabled(), label.text());
  return textBox.top() + metrics.ascent() + metrics.tightBoundingRect(label.text()).bottom();
}

}  // namespace

bool captionFits(const QPushButton& button) {
  const QFontMetrics metrics(button.font());
  const QSize room = captionRoom(button);
  return metrics.horizontalAdvance(button.text()) <= room.width() &&
         metrics.height() <= room.height();
}

void fitCaption(QPushButton& button) {
  while (!captionFits(button) && shrinkFont(button)) {
  }
}

void fitLabel(QLabel& label, QSize laidOut) {
  growToText(label, laidOut);
  while (inkBottom(label) >= laidOut.height() && shrinkFont(label)) growToText(label, laidOut);
}

}  // namespace vorn::app
