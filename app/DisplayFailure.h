#pragma once

namespace vorn::app {

// Qt ends the program with an abort when it cannot reach the display. While installed, this turns
// that into one line on standard error, "vorn-download: cannot show the window: <why>", and exit
// code 1; Qt's own start-up chatter about its platform plugins is held back.
void reportDisplayFailureInOneLine();
// Back to Qt's own message output, once the application object exists.
void restoreQtMessages();

}  // namespace vorn::app
