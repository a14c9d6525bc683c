#pragma once

#include <QByteArray>

class QKeyEvent;

namespace vorn::app {

// The characters a key press on the firmware button adds to the key buffer: the text it types,
// control characters such as Backspace, Escape and Return included. Keys that move the focus
// (Tab, Shift+Tab, the arrows) type nothing there: they leave the button instead.
QByteArray keyBufferText(const QKeyEvent& press);

}  // namespace vorn::app
