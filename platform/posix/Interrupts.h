#pragma once

namespace vorn::posix {

// SIGINT, SIGTERM and SIGHUP as a request to stop instead of an end on the spot. Signals belong to
// the whole process, and so does this.
//
// Once caught, the first such signal is kept for good, and each one makes two pipes readable:
//   the wake pipe     for this backend alone; nobody reads it, so it stays readable and every
//                     poll() that watches it (a pending write, a sleep, a drain) returns at once
//   the notify pipe   for a front end's event loop; it may read the bytes away

// Installs the handlers (once; later calls change nothing). Throws std::system_error when the
// pipes cannot be made.
void catchInterruptSignals();

// The first of those signals that came since catchInterruptSignals(), 0 while none did.
int caughtInterruptSignal();

// The read ends of the pipes, -1 before catchInterruptSignals(). poll() skips a descriptor of -1,
// so watching the wake pipe costs nothing when nobody asked for signals to be caught.
int interruptWakeFd();
int interruptNotifyFd();

}  // namespace vorn::posix
