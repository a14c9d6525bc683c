#pragma once

#include <chrono>
#include <cstdint>

namespace vorn::port {

// Told again and again while the port waits on the printer (a write outstanding, the pauses of a
// wait cycle, CTS awaited, the far end still taking the rest), so that a front end keeps its
// window alive and shows what the printer confirmed so far. Nothing may start a transfer from here.
class WaitWatcher {
 public:
  virtual ~WaitWatcher() = default;
  // `confirmed`: bytes of the write under way that the device confirmed so far (0 where it tells
  // no count before the write ends); `waited`: how long the port has waited on this write.
  virtual void waiting(std::uint32_t confirmed, std::chrono::milliseconds waited) = 0;
};

}  // namespace vorn::port
