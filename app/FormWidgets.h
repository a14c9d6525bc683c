#pragma once

#include <QFont>
#include <QString>
#include <string_view>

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

// Text reaches the windows as UTF-8: file names, font names and messages show as they were typed.
inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Moves the window, by its outer size, to the middle of the desktop.
void centreOnDesktop(QWidget& window);

}  // namespace vorn::app
