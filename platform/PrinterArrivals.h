#pragma once

#include <chrono>

namespace vorn::platform {

// Tells a watch when the attached USB printers may have changed, so that it lists them again
// only then instead of asking in a loop.
class PrinterArrivals {
 public:
  virtual ~PrinterArrivals() = default;

  // Blocks until printers may have come or gone, `limit` passed, or the program was asked to stop
  // (Platform::interruptSignal). A return promises no change: the caller lists the printers again.
  virtual void waitForChange(std::chrono::milliseconds limit) = 0;
};

}  // namespace vorn::platform
