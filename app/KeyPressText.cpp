/*
 * Turns a key press into the Latin-1 bytes it adds to the key buffer, and gives nothing for keys
 * that move the focus.
 */
#include "app/KeyPressText.h"

#include <QKeyEvent>

namespace vorn::app {

QByteArray keyBufferText(const QKeyEvent& press) {
  switch (press.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return {};
    default:
      return press.text().toLatin1();
  }
}

}  // namespace vorn::app
