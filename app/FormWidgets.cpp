/*
 * Gives the forms their font and centres a window on the virtual desktop by its framed size.
 */
#include "app/FormWidgets.h"

#include <QScreen>
#include <QWidget>

namespace vorn::app {

QFont formFont(int pixelSize) {
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "MS Sans Serif", "Nimbus Sans"});
  font.setPixelSize(pixelSize);
  return font;
}

void centreOnDesktop(QWidget& window) {
  const QRect desktop = window.screen()->virtualGeometry();
  // Example: a client width of 400 on a 1920-wide desktop gives x = (1920 - 408) / 2 = 756.
  window.move(desktop.x() + (desktop.width() - outerWidth(window.width())) / 2,
              desktop.y() + (desktop.height() - outerHeight(window.height())) / 2);
}

}  // namespace vorn::app
