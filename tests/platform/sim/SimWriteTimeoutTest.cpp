// Serial write time-outs: a write of n bytes ends, at the latest, multiplier * n + constant ms
// after it started, with what moved by then.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/SimPlatform.h"

namespace vorn::sim {
namespace {

using platform::IoError;
using std::chrono::milliseconds;
using Progress = platform::WriteProgress::State;

const std::string kCom = "\\\\.\\COM4";
// The last two fields are the write multiplier and constant, as the constant-only and zero cases
// show: 100 ms a byte plus 200 ms, so 1 byte times out at 300 ms, 20 at 2200, 512 at 51400 and
// 1024 at 102600.
constexpr platform::SerialTimeouts kPortTimeouts{200, 100, 200, 100, 200};

// A device applies the port's time-outs only when its script says so; otherwise a stall lasts as
// long as the script makes it.
DeviceScript honouring(DeviceScript script) {
  script.honoursWriteTimeouts = true;
  return script;
}

DeviceScript stalledFromByte(std::uint64_t atByte) {
  return honouring(DeviceScript::stallAt(atByte, std::nullopt));
}

struct TimeoutCase {
  const char* name;
  DeviceScript script;
  platform::SerialTimeouts timeouts;
  std::size_t length;
  bool bySleep;  // the clock moves by sleeping, not by waiting for the write
  Progress state;
  std::int64_t endedAtMs;
  std::uint32_t count;
  IoError error;
};

// A time-out ends the write as Completed with TimedOut, keeping what moved. At 1 B/s, 10 bytes
// time out at 1200 ms with 1 byte sent; at 1000 B/s, 512 bytes finish at 512 ms, well before their
// 51400.
TEST(SimWriteTimeout, WriteCompletesShortAtItsTimeOut) {
  const std::vector<TimeoutCase> cases = {
      {"1 byte, stalled", stalledFromByte(0), kPortTimeouts, 1, false, Progress::Completed, 300, 0,
       IoError::TimedOut},
      {"20 bytes, stalled", stalledFromByte(0), kPortTimeouts, 20, false, Progress::Completed, 2200,
       0, IoError::TimedOut},
      {"512 bytes, stalled after 100", stalledFromByte(100), kPortTimeouts, 512, false,
       Progress::Completed, 51400, 100, IoError::TimedOut},
      {"1024 bytes, stalled after 1000", stalledFromByte(1000), kPortTimeouts, 1024, false,
       Progress::Completed, 102600, 1000, IoError::TimedOut},
      {"512 bytes, stalled after 100, while the caller sleeps", stalledFromByte(100), kPortTimeouts,
       512, true, Progress::Completed, 51400, 100, IoError::TimedOut},
      {"constant only",
       stalledFromByte(0),
       {0, 0, 0, 0, 500},
       2048,
       false,
       Progress::Completed,
       500,
       0,
       IoError::TimedOut},
      {"too slow: 1 byte a second for 10 bytes in 1.2 s", honouring(DeviceScript::acceptAtRate(1)),
       kPortTimeouts, 10, false, Progress::Completed, 1200, 1, IoError::TimedOut},
      {"fast enough: done before its time-out", honouring(DeviceScript::acceptAtRate(1000)),
       kPortTimeouts, 512, false, Progress::Completed, 512, 512, IoError::None},
      {"time-outs of zero: no limit",
       stalledFromByte(0),
       {200, 100, 200, 0, 0},
       20,
       false,
       Progress::Running,
       -1,
       0,
       IoError::None},
      {"a device that does not honour time-outs stays stalled",
       DeviceScript::stallAt(0, std::nullopt), kPortTimeouts, 20, false, Progress::Running, -1, 0,
       IoError::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform sim;
    auto& state = sim.addDevice(kCom, c.script);
    auto device = sim.openByName(kCom).device;
    ASSERT_TRUE(device->setTimeouts(c.timeouts));
    const std::vector<std::uint8_t> data(c.length, 0x55);
    device->startWrite(data);
    // Longer than every time-out here, the largest being 102600 ms, so any write that can end has
    // ended.
    constexpr milliseconds kLongEnough{200000};
    if (c.bySleep) {
      // Sleeping also drives the device, so the time-out ends the write the same way.
      sim.sleep(kLongEnough);
    } else {
      // A write still running makes the wait use all of kLongEnough; a write that ended stops the
      // clock at its end.
      EXPECT_EQ(device->waitForWrite(kLongEnough), c.state != Progress::Running);
      EXPECT_EQ(sim.now(), c.state != Progress::Running ? c.endedAtMs : kLongEnough.count());
    }
    const auto progress = device->writeProgress();
    EXPECT_EQ(progress.state, c.state);
    EXPECT_EQ(progress.transferred, c.count);
    EXPECT_EQ(progress.error, c.error);
    EXPECT_EQ(state.received.size(), c.count);
  }
}

}  // namespace
}  // namespace vorn::sim
