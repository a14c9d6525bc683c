#pragma once

#include <chrono>
#include <functional>

#include "platform/PrinterArrivals.h"

namespace vorn::sim {

// A watch's waits on the virtual machine: each takes its whole time on the virtual clock and
// then lets the test plug printers in or pull them out (in the registry) before the next listing.
class SimArrivals : public platform::PrinterArrivals {
 public:
  SimArrivals(std::function<void(std::chrono::milliseconds)> sleep, std::function<void()> onWait)
      : sleep_(std::move(sleep)), onWait_(std::move(onWait)) {}

  void waitForChange(std::chrono::milliseconds limit) override {
    sleep_(limit);
    if (onWait_) onWait_();
  }

 private:
  std::function<void(std::chrono::milliseconds)> sleep_;
  std::function<void()> onWait_;
};

}  // namespace vorn::sim
