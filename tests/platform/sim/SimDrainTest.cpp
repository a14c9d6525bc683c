// Output that a device's queue never lets go of, for a caller that waits for the tail to leave.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/sim/SimPlatform.h"

namespace vorn::sim {
namespace {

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
    auto device = sim.openByName("LPT1").device;
    device->startWrite(std::vector<std::uint8_t>(c.written, 0x1B));
    if (c.interrupted) sim.requestInterrupt(SIGTERM);
    const platform::Delivery delivery = device->drain(milliseconds(3000));
    EXPECT_EQ(delivery.unread, c.queued);
    EXPECT_EQ(delivery.state, c.queued == 0 ? platform::Delivery::State::Taken
                                            : platform::Delivery::State::Waiting);
    EXPECT_EQ(sim.now(), c.returnedAtMs);
    EXPECT_EQ(sim.totalSleptMs(), 0);
  }
}

// A USB printer's driver: the last write's transfer is still in flight when the write returns. A
// drain lets it end; a close before that cancels it, and a vanish loses it without a count.
TEST(SimDrain, BytesInFlightArriveOnlyWhenDrained) {
  using State = platform::Delivery::State;
  struct Case {
    const char* name;
    bool drained;
    bool vanishes;
    std::size_t arrived;
    State state;
    bool unreadKnown;
  };
  const std::vector<Case> cases = {
      {"drained before the close", true, false, 3000, State::Taken, true},
      {"closed without a drain", false, false, 3000 - 512, State::Taken, true},
      {"vanished with a transfer in flight", true, true, 2000 - 512, State::Lost, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform sim;
    DeviceScript script;
    script.inFlightBytes = 512;
    if (c.vanishes) script.vanishAtByte = 2000;
    auto& state = sim.addDevice("USB", script);
    {
      auto device = sim.openByName("USB").device;
      for (int i = 0; i < 3; ++i) device->startWrite(std::vector<std::uint8_t>(1000, 0x41));
      if (c.drained) {
        const platform::Delivery delivery = device->drain(milliseconds(1000));
        EXPECT_EQ(delivery.state, c.state);
        EXPECT_EQ(delivery.unreadKnown, c.unreadKnown);
      }
    }
    EXPECT_EQ(state.received.size(), c.arrived);
  }
}

}  // namespace
}  // namespace vorn::sim
