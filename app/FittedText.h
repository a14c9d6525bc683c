#pragma once

#include <QSize>

class QLabel;
class QPushButton;

namespace vorn::app {

// The form was laid out for a narrower font than most systems have. Positions and sizes stay as
// laid out; a text that would not fit is drawn a pixel size smaller until it does.

// The caption fits between the button's frame and the style's margins, in width and height.
bool captionFits(const QPushButton& button);
void fitCaption(QPushButton& button);

// A label grows from its corner to the size its text needs, but the text's ink stays above the
// laid-out bottom edge, where the control beneath the label starts.
void fitLabel(QLabel& label, QSize laidOut);

}  // namespace vorn::app
