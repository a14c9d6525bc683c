// The program asked to stop mid-transfer (Ctrl-C, a service stop), at an exact byte.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/sim/SimPlatform.h"

namespace vorn::sim {
namespace {

using platform::IoError;
using std::chrono::milliseconds;
using Start = platform::WriteStart::State;
using Progress = platform::WriteProgress::State;

const std::string kCom = "\\\\.\\COM2";

// Each byte is i * 3 truncated to eight bits, so i = 86 gives 258, which is stored as 2.
std::vector<std::uint8_t> bytesOf(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 3);
  return bytes;
}

// The script interrupts at the given byte with the given signal and moves bytes at the given rate.
DeviceScript interruptedAtRate(std::uint64_t atByte, std::uint32_t rate, int signal = SIGINT) {
  auto script = DeviceScript::interruptAt(atByte, signal);
  script.bytesPerSecond = rate;
  return script;
}

// One overlapped write of 1000 bytes, one wait of 10 s for it, then 5 s of sleep and a cancel.
struct OverlappedCase {
  // startState and startCount describe startWrite. waitEnded and waitReturnedAtMs describe the
  // first 10 s wait, on the simulated clock. signal is the one the platform must keep.
  const char* name;
  DeviceScript script;
  Start startState;
  std::uint32_t startCount;
  bool waitEnded;
  std::int64_t waitReturnedAtMs;
  Progress finalState;  // after the sleep and the cancel
  std::uint32_t finalCount;
  int signal;
};

// At 1000 B/s, byte 300 is reached at 300 ms, so the 10 s wait returns false at 300 ms and the
// interrupt time equals that moment. With the interrupt at byte 1000 the whole transfer is done at
// 1000 ms, so the wait reports true and the write ends Completed.
TEST(SimInterrupt, OverlappedTransferHoldsAtTheInterruptAndWaitsReturnAtOnce) {
  const std::vector<OverlappedCase> cases = {
      {"interrupt at byte 300 at 1000 B/s: the wait returns at 300 ms; nothing moves after",
       interruptedAtRate(300, 1000), Start::Pending, 0, false, 300, Progress::Failed, 300, SIGINT},
      {"the signal kept is the script's", interruptedAtRate(300, 1000, SIGTERM), Start::Pending, 0,
       false, 300, Progress::Failed, 300, SIGTERM},
      {"an instant device interrupted at its first byte holds at 0", DeviceScript::interruptAt(0),
       Start::Pending, 0, false, 0, Progress::Failed, 0, SIGINT},
      {"interrupt at the last byte: the transfer has completed", interruptedAtRate(1000, 1000),
       Start::Pending, 0, true, 1000, Progress::Completed, 1000, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform sim;
    auto& state = sim.addDevice(kCom, c.script);
    auto device = sim.openByName(kCom).device;
    const auto data = bytesOf(1000);

    const auto start = device->startWrite(data);
    EXPECT_EQ(start.state, c.startState);
    EXPECT_EQ(start.transferred, c.startCount);
    EXPECT_EQ(device->waitForWrite(milliseconds(10000)), c.waitEnded);
    EXPECT_EQ(sim.now(), c.waitReturnedAtMs);
    EXPECT_EQ(sim.interruptSignal(), c.signal);
    EXPECT_EQ(sim.interruptedAt(), c.waitReturnedAtMs);

    // After the sleep the clock stands 5000 ms further on, and the second wait must return at once
    // without moving it.
    sim.sleep(milliseconds(5000));
    EXPECT_EQ(device->waitForWrite(milliseconds(10000)), c.waitEnded);
    EXPECT_EQ(sim.now(), c.waitReturnedAtMs + 5000);
    device->cancelWrite();
    const auto ended = device->writeProgress();
    EXPECT_EQ(ended.state, c.finalState);
    EXPECT_EQ(ended.transferred, c.finalCount);
    // The device must have received exactly the counted leading bytes, so nothing moved while the
    // sleep went on.
    EXPECT_EQ(state.received, std::vector<std::uint8_t>(data.begin(), data.begin() + c.finalCount));
  }
}

// The operator's Ctrl-C while the printer is stalled: nothing waits any more, nothing new starts.
TEST(SimInterrupt, RequestedInterruptEndsEveryWaitAndRefusesNewWrites) {
  SimPlatform sim;
  // The serial device takes 10 bytes and then stalls, and keeps 4 bytes it never drains. The 2000
  // ms wait therefore times out with the clock at 2000.
  auto& com = sim.addDevice(kCom, DeviceScript::stallAt(10, std::nullopt));
  com.script.undrainedBytes = 4;
  auto& lpt = sim.addDevice("LPT1");
  auto serial = sim.openByName(kCom).device;
  auto parallel = sim.openByName("LPT1").device;
  ASSERT_EQ(serial->startWrite(bytesOf(100)).state, Start::Pending);
  EXPECT_FALSE(serial->waitForWrite(milliseconds(2000)));
  EXPECT_EQ(sim.interruptSignal(), 0);

  // Signal 0 requests nothing. Of the two real requests, only the first sets the signal and the
  // time.
  sim.requestInterrupt(0);  // asks nothing
  EXPECT_EQ(sim.interruptSignal(), 0);
  sim.requestInterrupt(SIGINT);
  sim.requestInterrupt(SIGTERM);  // the first request is the one kept
  EXPECT_EQ(sim.interruptSignal(), SIGINT);
  EXPECT_EQ(sim.interruptedAt(), 2000);

  // After the interrupt, the wait and the drain return without advancing the clock; the drain
  // still reports the 4 bytes that stay queued.
  EXPECT_FALSE(serial->waitForWrite(milliseconds(10000)));
  EXPECT_EQ(serial->drain(milliseconds(10000)).unread, 4u);
  EXPECT_EQ(sim.now(), 2000);
  const auto refused = serial->startWrite(bytesOf(5));
  EXPECT_EQ(refused.state, Start::Failed);  // the first is still outstanding, and stopping
  // The parallel device had no write outstanding, yet it is refused with Interrupted and receives
  // nothing.
  const auto parallelRefused = parallel->startWrite(bytesOf(5));
  EXPECT_EQ(parallelRefused.state, Start::Failed);
  EXPECT_EQ(parallelRefused.transferred, 0u);
  EXPECT_EQ(parallelRefused.error, IoError::Interrupted);
  EXPECT_TRUE(lpt.received.empty());

  // The cancel reaches the device once but lifts nothing: a new write is still refused with
  // Interrupted, and only the first 10 bytes ever arrived.
  serial->cancelWrite();
  EXPECT_EQ(com.cancels, 1);
  const auto afterCancel = serial->startWrite(bytesOf(5));
  EXPECT_EQ(afterCancel.state, Start::Failed);
  EXPECT_EQ(afterCancel.error, IoError::Interrupted);
  EXPECT_EQ(com.received.size(), 10u);
  // The four recorded writes are the first serial write, the refused serial write, the refused
  // parallel write and the write after the cancel.
  EXPECT_EQ(sim.writes().size(), 4u);  // refused calls are recorded as made
}

}  // namespace
}  // namespace vorn::sim
