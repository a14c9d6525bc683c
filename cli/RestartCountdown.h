#pragma once

#include "cli/Reporter.h"
#include "platform/Platform.h"

namespace vorn::cli {

// After a DL-mode image the printer restarts, which the window shows as a five-second countdown. A
// terminal counts the seconds down in place; elsewhere one line or event tells it, and the program
// waits the seconds only when `wait` asks (a script that goes on to the next printer needs no
// pause). Ctrl-C ends the countdown.
void tellRestart(Reporter& reporter, platform::Platform& platform, bool wait);

}  // namespace vorn::cli
