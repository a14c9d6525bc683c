#pragma once

#include <QFont>

class QWidget;

// What the program's forms share: their font, the window frame their sizes include, and their
// place on the desktop.
namespace vorn::app {

// Liberation Sans first: it has the widths of the sans font the forms were laid out with, where
// the usual Linux fallback is wider and would clip the captions.
QFont formFont(int pixelSize);

// A form's Width and Height are the outer size of a framed window; Qt sizes the client area (the
// window manager adds its frame outside it), so the frame of a standard sizeable window is taken
// off.
inline constexpr int kFrameBorder = 4;
inline constexpr int kCaptionHeight = 22;
constexpr int outerWidth(int clientWidth) {
  return clientWidth + 2 * kFrameBorder;
}
constexpr int outerHeight(int clientHeight) {
  return clientHeight + kCaptionHeight + 2 * kFrameBorder;
}

// Moves the window, by its outer size, to the middle of the desktop.
void centreOnDesktop(QWidget& window);

}  // namespace vorn::app
