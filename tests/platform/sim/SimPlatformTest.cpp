/*
 * Checks the simulated platform that the port code is tested against: devices scripted by
 * DeviceScript move bytes only as a virtual clock advances, through waits for a write, sleeps or
 * explicit advances, and they record what they received, their cancels and their open handles.
 * Each test builds its own SimPlatform, so the clock starts at 0 and no device, log or registry
 * key carries over. Further tests cover the scripted yes/no questions, which stamp each question
 * with the virtual time, the in-memory registry's case-insensitive paths and handle counting, and
 * a USB watch whose wait lets the test plug a printer in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/registry/UsbPrinterKeys.h"
#include "platform/sim/SimPlatform.h"

namespace vorn::sim {
namespace {

using platform::IoError;
using std::chrono::milliseconds;
using Start = platform::WriteStart::State;
using Progress = platform::WriteProgress::State;

// Device name used both to register the scripted device and to open it again in each timing case.
const std::string kUsb = "\\\\?\\USB#VID_1958&PID_0001#A1";

// Byte i holds i modulo 256, so a received prefix that is shifted or reordered no longer equals
// the start of the data.
std::vector<std::uint8_t> bytesOf(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// One overlapped write driven by waits of the given lengths; where it stands after each.
struct TimedCase {
  const char* name;
  DeviceScript script;
  std::size_t length;
  // What startWrite reports; cases that end as Completed or Failed there leave the wait vectors
  // empty.
  Start startState;
  std::uint32_t startCount;
  // Waits run in order, and ended, atMs and counts are read at the same index after each wait.
  std::vector<std::int64_t> waitsMs;
  std::vector<bool> ended;         // waitForWrite's answer
  std::vector<std::int64_t> atMs;  // clock after the wait
  std::vector<std::uint32_t> counts;
};

TEST(SimDeviceTiming, TransfersMoveInVirtualTimeOnly) {
  // At 1000 B/s, 2500 bytes stand at 1000 after a 1000 ms wait, and the 10000 ms wait returns true
  // at 2500 ms, when the last byte went, so the clock never reaches 11000. At 300 B/s, 20 ms give
  // 6 bytes, and 10 bytes need 33.3 ms and are seen ending at 34. A stall at byte 100 moves the
  // first 100 bytes inside startWrite and, with no rate set, the other 200 at once when the 5 s
  // are over.
  const std::vector<TimedCase> cases = {
      {"rate: 1000 B/s moves 1000 bytes a second and ends when the last byte went",
       DeviceScript::acceptAtRate(1000),
       2500,
       Start::Pending,
       0,
       {1000, 10000},
       {false, true},
       {1000, 2500},
       {1000, 2500}},
      {"slow rate still moves single bytes",
       DeviceScript::acceptAtRate(300),
       10,
       Start::Pending,
       0,
       {20, 100},
       {false, true},
       {20, 34},
       {6, 10}},
      {"stall for 5 s at byte 100 starts when the byte is reached",
       DeviceScript::stallAt(100, milliseconds(5000)),
       300,
       Start::Pending,
       100,
       {2000, 10000},
       {false, true},
       {2000, 5000},
       {100, 300}},
      {"stall for ever",
       DeviceScript::stallAt(100, std::nullopt),
       300,
       Start::Pending,
       100,
       {10000, 10000},
       {false, false},
       {10000, 20000},
       {100, 100}},
      {"stall then rate",
       [] {
         // Stall at byte 0 for 1 s, then 100 B/s: after 1200 ms only 200 ms of moving gave 20
         // bytes, and 50 bytes need 500 ms, so the write ends at 1500.
         auto s = DeviceScript::stallAt(0, milliseconds(1000));
         s.bytesPerSecond = 100;
         return s;
       }(),
       50,
       Start::Pending,
       0,
       {1200, 10000},
       {false, true},
       {1200, 1500},
       {20, 50}},
      {"accept all completes at once",
       DeviceScript::acceptAll(),
       512,
       Start::Completed,
       512,
       {},
       {},
       {},
       {}},
      {"failure at byte 10 keeps the bytes before it",
       DeviceScript::failAfter(10, IoError::Busy),
       40,
       Start::Failed,
       10,
       {},
       {},
       {},
       {}},
      {"failure at once",
       DeviceScript::failAtOnce(IoError::Refused),
       40,
       Start::Failed,
       0,
       {},
       {},
       {},
       {}},
  };
  // Each case gets its own SimPlatform, so the clock starts at 0 and the logs and device state are
  // fresh.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform sim;
    // addDevice hands back the device's state by reference; it holds what the device received,
    // read after the waits.
    auto& state = sim.addDevice(kUsb, c.script);
    auto device = sim.openByName(kUsb).device;
    ASSERT_TRUE(device);
    const auto data = bytesOf(c.length);
    const auto start = device->startWrite(data);
    EXPECT_EQ(start.state, c.startState);
    EXPECT_EQ(start.transferred, c.startCount);
    for (std::size_t i = 0; i < c.waitsMs.size(); ++i) {
      // waitForWrite returns true only once the write has ended, and then at the moment it ended
      // rather than after the whole wait.
      EXPECT_EQ(device->waitForWrite(milliseconds(c.waitsMs[i])), c.ended[i]) << "wait " << i;
      EXPECT_EQ(sim.now(), c.atMs[i]) << "wait " << i;
      EXPECT_EQ(device->writeProgress().transferred, c.counts[i]) << "wait " << i;
    }
    // Whatever count moved, the received bytes must be exactly that prefix of the data, in order.
    const std::vector<std::uint8_t> sent(data.begin(), data.begin() + state.received.size());
    EXPECT_EQ(state.received, sent);
    // Waiting for a write moves the clock without counting as sleep; only sleep() adds to
    // totalSleptMs, as the next test shows.
    EXPECT_EQ(sim.totalSleptMs(), 0);
  }
}

// Sleeping 250 ms at 100 B/s moves 25 bytes; after cancelWrite the next 250 ms move none, the
// cancel is counted once, the write reads as Failed, and both sleeps add up to 500 ms.
TEST(SimDeviceTiming, SleepMovesPendingTransfersAndCancelKeepsWhatWent) {
  SimPlatform sim;
  auto& state = sim.addDevice(kUsb, DeviceScript::acceptAtRate(100));
  auto device = sim.openByName(kUsb).device;
  const auto data = bytesOf(100);
  ASSERT_EQ(device->startWrite(data).state, Start::Pending);
  sim.sleep(milliseconds(250));
  EXPECT_EQ(state.received.size(), 25u);
  device->cancelWrite();
  sim.sleep(milliseconds(250));
  EXPECT_EQ(state.received.size(), 25u);
  EXPECT_EQ(state.cancels, 1);
  EXPECT_EQ(device->writeProgress().state, Progress::Failed);
  EXPECT_EQ(sim.totalSleptMs(), 500);
}

// vanishAt(50) takes 50 bytes of an 80-byte write, then fails it with Gone and marks the device
// vanished, so a later write on the old handle fails Gone and a new open finds nothing.
TEST(SimDeviceVanish, WritesFailGoneAndLaterOpensFindNothing) {
  SimPlatform sim;
  auto& state = sim.addDevice("LPT1", DeviceScript::vanishAt(50));
  auto device = sim.openByName("LPT1").device;
  const auto first = device->startWrite(bytesOf(80));
  EXPECT_EQ(first.state, Start::Failed);
  EXPECT_EQ(first.transferred, 50u);
  EXPECT_EQ(first.error, IoError::Gone);
  EXPECT_TRUE(state.vanished);
  EXPECT_EQ(device->startWrite(bytesOf(1)).error, IoError::Gone);

  const auto reopened = sim.openByName("LPT1");
  EXPECT_FALSE(reopened.device);
  EXPECT_EQ(reopened.error, IoError::NotFound);
  // opens() logs every attempt, failed ones too, and writes() logs each startWrite with the bytes
  // it was given.
  ASSERT_EQ(sim.opens().size(), 2u);
  EXPECT_TRUE(sim.opens()[0].succeeded);
  EXPECT_FALSE(sim.opens()[1].succeeded);
  ASSERT_EQ(sim.writes().size(), 2u);
  EXPECT_EQ(sim.writes()[0].bytes.size(), 80u);  // the call as made, not what went
  EXPECT_EQ(state.received.size(), 50u);
  // Dropping the handle object brings the device's open count back to 0.
  device.reset();
  EXPECT_EQ(state.openHandles, 0);
}

// ctsLowFor holds CTS low for 3000 ms counted from each open: at 2999 ms it is still low, at 3000
// it rises, and the second round's open at 3000 ms starts the count again.
TEST(SimDeviceLines, CtsLowForAWhileAfterEachOpen) {
  SimPlatform sim;
  DeviceScript script;
  script.ctsLowFor = milliseconds(3000);
  sim.addDevice("\\\\.\\COM2", script);
  std::uint32_t status = 0xFF;
  for (int round = 0; round < 2; ++round) {
    auto device = sim.openByName("\\\\.\\COM2").device;
    ASSERT_TRUE(device->getModemStatus(status));
    EXPECT_EQ(status & platform::kModemCtsOn, 0u);
    sim.advance(milliseconds(2999));
    ASSERT_TRUE(device->getModemStatus(status));
    EXPECT_EQ(status & platform::kModemCtsOn, 0u);
    sim.advance(milliseconds(1));
    ASSERT_TRUE(device->getModemStatus(status));
    EXPECT_EQ(status & platform::kModemCtsOn, platform::kModemCtsOn);
  }
}

// answerNext queues one answer; the second question finds none and gets false. Each asked entry is
// stamped with the virtual time, here 1500 after advance.
TEST(SimQuestions, RecordTheVirtualTime) {
  SimPlatform sim;
  sim.scriptedQuestions().answerNext(true);
  sim.advance(milliseconds(1500));
  EXPECT_TRUE(sim.scriptedQuestions().askYesNo("Retry again?", "Time-out"));
  EXPECT_FALSE(sim.scriptedQuestions().askYesNo("Retry again?", "Time-out"));
  ASSERT_EQ(sim.scriptedQuestions().asked().size(), 2u);
  EXPECT_EQ(sim.scriptedQuestions().asked()[0].atMs, 1500);
}

// Paths match whatever their case, so both addKey calls fill the same Classes key; subkeys list in
// the order they were added, not sorted.
TEST(SimRegistry, PathsIgnoreCaseSubkeysKeepOrderAndKeysAreCounted) {
  SimRegistry registry;
  registry.addKey("SYSTEM\\Classes\\Zeta");
  registry.addKey("system\\classes\\Alpha");
  registry.setString("SYSTEM\\Enum", "0", "AB");
  registry.setDword("SYSTEM\\Enum", "Count", 0x01020304);
  {
    auto classes = registry.openLocalMachine("System\\CLASSES");
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->subkeyCount(), 2u);
    EXPECT_EQ(classes->subkeyName(0), "Zeta");
    EXPECT_EQ(classes->subkeyName(1), "Alpha");
    EXPECT_EQ(classes->subkeyName(2), std::nullopt);
    auto values = registry.openLocalMachine("SYSTEM\\ENUM");
    // setString stores the text with its terminating zero, and setDword stores 0x01020304 low byte
    // first, as 4, 3, 2, 1; value names also match in any case.
    EXPECT_EQ(values->value("0"), (std::vector<std::uint8_t>{'A', 'B', 0}));
    EXPECT_EQ(values->value("count"), (std::vector<std::uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(values->value("1"), std::nullopt);
    // openKeys counts handles still alive and keysOpened every open made; leaving the block drops
    // both handles.
    EXPECT_EQ(registry.openKeys(), 2);
  }
  EXPECT_EQ(registry.openKeys(), 0);
  EXPECT_EQ(registry.keysOpened(), 2);
  registry.removeKey("SYSTEM\\CLASSES\\zeta");
  // The handle opened here dies at the end of the statement, which is why openKeys is back to 0
  // below.
  EXPECT_EQ(registry.openLocalMachine("SYSTEM\\Classes")->subkeyName(0), "Alpha");
  EXPECT_FALSE(registry.openLocalMachine("SYSTEM\\Classes\\Zeta"));
  EXPECT_EQ(registry.openKeys(), 0);
}

}  // namespace
}  // namespace vorn::sim

namespace vorn::sim {
namespace {

// A watch's wait takes its time on the virtual clock, then lets the test plug a printer in; the
// next listing finds it.
TEST(SimArrivals, AWaitTakesVirtualTimeAndThenThePrinterPluggedInIsListed) {
  SimPlatform platform;
  const std::string instance = "SN7";
  const std::string guid = platform::kUsbPrintInterfaceGuid;
  // onArrivalWait runs inside waitForChange after the wait's virtual time has passed; it writes
  // the driver list entry and the interface key that usbPrinters reads.
  platform.onArrivalWait = [&] {
    auto& registry = platform.simRegistry();
    const std::string entry = "USB\\VID_1958&PID_0001\\" + instance;
    registry.setValue(platform::kUsbPrintDriverListKey, "Count", std::vector<std::uint8_t>{1});
    registry.setValue(platform::kUsbPrintDriverListKey, "0",
                      std::vector<std::uint8_t>(entry.c_str(), entry.c_str() + entry.size() + 1));
    registry.addKey(platform::kUsbPrintInterfaceClassKey + "\\##?#USB#VID_1958&PID_0001#" +
                    instance + "#" + guid);
  };
  const auto arrivals = platform.watchUsbPrinters();
  // Before the wait nothing is registered, so no maker is listed.
  EXPECT_TRUE(platform.usbPrinters().makers.empty());
  arrivals->waitForChange(std::chrono::milliseconds(2000));
  // The wait used up its full 2000 ms of virtual time.
  EXPECT_EQ(platform.now(), 2000);
  const auto makers = platform.usbPrinters().makers;
  ASSERT_EQ(makers.size(), 1u);
  EXPECT_EQ(makers[0].instance, instance);
}

}  // namespace
}  // namespace vorn::sim
