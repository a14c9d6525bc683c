#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace vorn::platform {

// The platform of the machine the program runs on; the build chooses its backend.
class NativePlatform : public Platform {
 public:
  // From now on a request to stop (Ctrl-C, SIGTERM, SIGHUP, a closing console) no longer ends
  // the process at once: it is kept as interruptSignal() and every wait returns. For the whole
  // process, once; a front end opts in before its first transfer.
  virtual void catchInterrupts() = 0;
  // A descriptor that turns readable with every such request, for an event loop; -1 where the
  // system offers none (the front end then asks interruptSignal() from a timer).
  virtual int interruptFd() const = 0;
};

std::unique_ptr<NativePlatform> makeNativePlatform();

// Whether someone can answer on standard input, and whether standard error is shown live.
bool standardInputIsTerminal();
bool standardErrorIsTerminal();
// The width of the terminal standard error shows on, asked anew each time (the user may resize
// it); 80 when it tells none.
int standardErrorColumns();

}  // namespace vorn::platform
