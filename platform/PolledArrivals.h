#pragma once

#include "platform/Platform.h"
#include "platform/PrinterArrivals.h"

namespace vorn::platform {

// Where the system tells nothing of arriving printers: every wait is a change, at most `period`
// apart, so that the caller lists them again that often. The platform's sleep makes it end early
// when the program is asked to stop.
class PolledArrivals : public PrinterArrivals {
 public:
  PolledArrivals(Platform& platform, std::chrono::milliseconds period)
      : platform_(platform), period_(period) {}

  void waitForChange(std::chrono::milliseconds limit) override {
    platform_.sleep(limit < period_ ? limit : period_);
  }

 private:
  Platform& platform_;
  std::chrono::milliseconds period_;
};

}  // namespace vorn::platform
