// Output that a device's queue never lets go of, for a caller that waits for the tail to leave.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/sim/SimPlatform.h"

namespace vorn::sim {
namespace {

using platform::OpenMode;
using std::chrono::milliseconds;

struct DrainCase {
  const char* name;
  std::uint32_t undrained;
  std::size_t written;
  bool interrupted;
  std::uint32_t queued;
  std::int64_t returnedAtMs;
};

TEST(SimDrain, ReportsTheBytesThatNeverLeaveAfterItsWholeTime) {
  const std::vector<DrainCase> cases = {
      {"a queue that empties returns at once", 0, 100, false, 0, 0},
      {"a stuck tail is waited for, then reported", 16, 100, false, 16, 3000},
      {"no more than the device accepted", 500, 100, false, 100, 3000},
      {"nothing accepted, nothing queued", 16, 0, false, 0, 0},
      {"after an interrupt it returns at once", 16, 100, true, 16, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform sim;
    DeviceScript script;
    script.undrainedBytes = c.undrained;
    sim.addDevice("LPT1", script);
    auto device = sim.open("LPT1", OpenMode::Overlapped, nullptr);
    device->startWrite(std::vector<std::uint8_t>(c.written, 0x1B));
    if (c.interrupted) sim.requestInterrupt(SIGTERM);
    EXPECT_EQ(device->drain(milliseconds(3000)), c.queued);
    EXPECT_EQ(sim.now(), c.returnedAtMs);
    EXPECT_EQ(sim.totalSleptMs(), 0);
  }
}

}  // namespace
}  // namespace vorn::sim
