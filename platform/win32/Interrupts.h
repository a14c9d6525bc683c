#pragma once

#include <windows.h>

namespace vorn::win32 {

// Ctrl-C, Ctrl-Break and a closing console no longer end the process at once: the first request
// is kept (as SIGINT, or SIGTERM for a closing console, logoff or shutdown) and the stop event is
// set. Once for the whole process.
void catchConsoleInterrupts();
// The signal of the first request, 0 while none came.
int caughtInterruptSignal();
// A manual-reset event that is set from the first request on; every wait of the backend also
// waits for it.
HANDLE interruptEvent();

}  // namespace vorn::win32
