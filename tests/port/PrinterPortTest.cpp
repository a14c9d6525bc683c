/*
 * Tests PrinterPort, which opens a port through the simulated platform and writes to it while
 * watching each pending write on the virtual clock. Ports share one PortState, whose
 * FirstWritePending and CurrentPortName the tests read alongside the sim's logs of opens, writes,
 * cancels, handles and questions. A write is watched in cycles of a 10 s wait and ten 1 s pauses:
 * a first write that never moves is given up silently, while a later stall asks the operator, and
 * Yes waits another cycle. Serial opens apply fixed settings, then wait for CTS, asking every 2 s.
 * Parallel Write returns a success flag, other results a byte count.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/registry/UsbPrinterKeys.h"
#include "platform/sim/SimPlatform.h"
#include "port/PortState.h"
#include "port/PrinterPort.h"

namespace vorn::port {
namespace {

using platform::IoError;
using platform::kUsbPrintDriverListKey;
using platform::kUsbPrintInterfaceClassKey;
using platform::PortId;
using sim::DeviceScript;
using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

const std::string kGuid = platform::kUsbPrintInterfaceGuid;
// Built from the same instance and interface GUID that registerUsbPrinter writes into the
// interface key.
const std::string kUsbPath = "\\\\?\\USB#VID_1958&PID_0001#ABC#" + kGuid;
const std::string kCom1 = "\\\\.\\COM1";
const std::string kCom2 = "\\\\.\\COM2";
const std::string kCapture = "/tmp/capture.prn";
// Exact text and caption of the stall question, compared in LaterStallsAskTheOperator.
const std::string kStallQuestion = "Continue ? \r\n[Y] Continue \r\n[N] Stop";
const std::string kStallCaption = "IO Error (ERROR_IO_PENDING)";

// Byte i holds i * 7 modulo 256, so 256 bytes in a row hold each value once and slices of the data
// differ.
Bytes bytesOf(std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

class PrinterPortTest : public ::testing::Test {
 protected:
  // Adds otherInterfaces unrelated keys under the interface class, then the printer's own key and
  // a driver list with one entry naming it; the port finds the printer from these.
  void registerUsbPrinter(int otherInterfaces = 0) {
    auto& registry = sim.simRegistry();
    for (int i = 0; i < otherInterfaces; ++i) {
      registry.addKey(std::string(kUsbPrintInterfaceClassKey) + "\\##?#USB#VID_1234#N" +
                      std::to_string(i));
    }
    registry.addKey(std::string(kUsbPrintInterfaceClassKey) + "\\##?#USB#VID_1958&PID_0001#ABC#" +
                    kGuid);
    // Count 1 says the list holds one entry, the value named '0'.
    registry.setValue(kUsbPrintDriverListKey, "Count", {1});
    registry.setString(kUsbPrintDriverListKey, "0", "USB\\VID_1958&PID_0001\\ABC");
  }

  sim::SimPlatform sim;
  PortState state;
};

struct OpenCase {
  const char* name;
  PortId port;
  bool usbRegistered;
  bool opens;
  std::vector<std::string> tried;  // device names handed to the platform
  std::string currentPortName;
  // Whether the COM1 handle opened first survives the new open.
  bool earlierHandleKept;
  IoError error;
};

// Every case starts with the object open on COM1, so it also shows what happens to that handle.
TEST_F(PrinterPortTest, OpenByPort) {
  // Any open that tries a device drops the COM1 handle first, even a failing one like COM12; only
  // USB with no registered printer tries nothing and keeps COM1 open and named. Whenever the old
  // handle goes, FirstWritePending is set again.
  const std::vector<OpenCase> cases = {
      {"LPT1, watched like the others",
       PortId::parallel(),
       false,
       true,
       {"LPT1"},
       "LPT1",
       false,
       IoError::None},
      {"COM5", PortId::serial(5), false, true, {"\\\\.\\COM5"}, "COM5", false, IoError::None},
      {"ports beyond the list are named alike",
       PortId::serial(12),
       false,
       false,
       {"\\\\.\\COM12"},
       "COM12",
       false,
       IoError::NotFound},
      {"USB is the maker's printer",
       PortId::usb(),
       true,
       true,
       {kUsbPath},
       kUsbPath,
       false,
       IoError::None},
      {"USB without a printer tries nothing",
       PortId::usb(),
       false,
       false,
       {},
       "COM1",
       true,
       IoError::NotFound},
      {"a path is opened by its name",
       PortId::path(kCapture),
       false,
       true,
       {kCapture},
       kCapture,
       false,
       IoError::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimPlatform local;
    // Reset for each case because the fixture's PortState outlives the loop.
    state = {};
    local.addDevice("LPT1");
    local.addDevice(kCom1);
    local.addDevice("\\\\.\\COM5");
    local.addDevice(kUsbPath);
    local.addDevice(kCapture);
    if (c.usbRegistered) {
      local.simRegistry().addKey(std::string(kUsbPrintInterfaceClassKey) +
                                 "\\##?#USB#VID_1958&PID_0001#ABC#" + kGuid);
      local.simRegistry().setValue(kUsbPrintDriverListKey, "Count", {1});
      local.simRegistry().setString(kUsbPrintDriverListKey, "0", "USB\\VID_1958&PID_0001\\ABC");
    }
    PrinterPort port(local, local.scriptedQuestions(), state);
    ASSERT_TRUE(port.Open(PortId::serial(1)));
    // Cleared so the check below shows whether the second open sets it again.
    state.FirstWritePending = false;

    EXPECT_EQ(port.Open(c.port), c.opens);
    std::vector<std::string> tried;
    // Entry 0 is the COM1 open made above.
    for (std::size_t i = 1; i < local.opens().size(); ++i) tried.push_back(local.opens()[i].name);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(state.CurrentPortName, c.currentPortName);
    EXPECT_EQ(port.isOpen(), c.opens || c.earlierHandleKept);
    EXPECT_EQ(local.device(kCom1).openHandles, c.earlierHandleKept ? 1 : 0);
    EXPECT_EQ(state.FirstWritePending, !c.earlierHandleKept);
    EXPECT_EQ(port.lastError(), c.error);
    // The USB lookup must close every registry key it opened.
    EXPECT_EQ(local.simRegistry().openKeys(), 0);
  }
}

// Before any open the count reads 1; the open counts every interface key, here 2 others plus the
// printer, 3.
TEST_F(PrinterPortTest, UsbOpenStoresTheInterfaceCount) {
  registerUsbPrinter(2);
  sim.addDevice(kUsbPath);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  EXPECT_EQ(port.usbInterfaceCount(), 1);
  EXPECT_TRUE(port.Open(PortId::usb()));
  EXPECT_EQ(port.usbInterfaceCount(), 3);
}

TEST_F(PrinterPortTest, BusyAndVanishedDevicesFailWithTheirCause) {
  DeviceScript busy;
  busy.openError = IoError::Busy;
  sim.addDevice("LPT1", busy);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  EXPECT_FALSE(port.Open(PortId::parallel()));
  EXPECT_EQ(port.lastError(), IoError::Busy);
  // CurrentPortName names the port even when its open fails.
  EXPECT_EQ(state.CurrentPortName, "LPT1");
  EXPECT_FALSE(port.isOpen());

  registerUsbPrinter();
  auto& usb = sim.addDevice(kUsbPath, DeviceScript::vanishAt(30));
  ASSERT_TRUE(port.Open(PortId::usb()));
  const Bytes data = bytesOf(100);
  EXPECT_EQ(port.Write(data.data(), 100), 30);  // what moved before the device went
  EXPECT_EQ(port.lastError(), IoError::Gone);
  EXPECT_EQ(usb.received, Bytes(data.begin(), data.begin() + 30));
  // The vanished device fails later writes at once with nothing sent.
  EXPECT_EQ(port.Write(data.data(), 1), 0);
  // Reopening finds nothing now that the device vanished, and the old handle is dropped on the
  // way, leaving none open.
  EXPECT_FALSE(port.Open(PortId::usb()));
  EXPECT_EQ(port.lastError(), IoError::NotFound);
  EXPECT_EQ(usb.openHandles, 0);
}

// Open overwrites whatever the port held: 115200 baud, 8 bits, parity and stop bits 0, XON/XOFF
// off, CTS output flow on, RTS control 2, DTR control 1, and write time-outs of 100 ms a byte plus
// 200 ms.
TEST_F(PrinterPortTest, SerialOpenAppliesSettingsTimeoutsAndEventMask) {
  auto& com = sim.addDevice(kCom2);
  com.settings.baudRate = 9600;
  com.settings.byteSize = 7;
  com.settings.parity = 2;
  com.settings.stopBits = 2;
  com.settings.outX = true;
  com.settings.inX = true;
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  EXPECT_EQ(com.settings.baudRate, 115200u);
  EXPECT_EQ(com.settings.byteSize, 8);
  EXPECT_EQ(com.settings.parity, 0);
  EXPECT_EQ(com.settings.stopBits, 0);
  EXPECT_FALSE(com.settings.outX);
  EXPECT_FALSE(com.settings.inX);
  EXPECT_TRUE(com.settings.outxCtsFlow);
  EXPECT_EQ(com.settings.rtsControl, 2);
  EXPECT_EQ(com.settings.dtrControl, 1);
  EXPECT_EQ(com.timeouts.readInterval, 200u);
  EXPECT_EQ(com.timeouts.readTotalMultiplier, 100u);
  EXPECT_EQ(com.timeouts.readTotalConstant, 200u);
  EXPECT_EQ(com.timeouts.writeTotalMultiplier, 100u);
  EXPECT_EQ(com.timeouts.writeTotalConstant, 200u);
  EXPECT_EQ(com.eventMask, 0x25Eu);
  // The default device raises CTS at once, so no question is asked.
  EXPECT_TRUE(sim.scriptedQuestions().asked().empty());
}

// Told to whoever opened the port, never printed by the port itself (the window has no terminal).
TEST_F(PrinterPortTest, RefusedSerialSettingsAreRecordedAndThePortIsUsed) {
  DeviceScript script;
  script.rejectsSerialSettings = true;
  sim.addDevice(kCom2, script);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(port.Open(PortId::serial(2)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The refused settings are kept as text for the caller.
  EXPECT_EQ(port.serialSettingsRefused(),
            "\nBaudRate = 115200, ByteSize = 8, Parity = 0, StopBits = 0\n");
}

struct CtsCase {
  const char* name;
  DeviceScript script;
  std::vector<bool> answers;
  bool opens;
  std::vector<std::int64_t> askedAtMs;
};

// After a serial open the port waits for CTS and asks each 2 s it stays low: held low for 3000 ms
// it is asked once at 2000 and, with Yes, CTS rises during the next wait; held low for ever with
// Yes, Yes, No it is asked at 2000, 4000 and 6000 and fails with CtsLow.
TEST_F(PrinterPortTest, CtsWaitAsksEveryTwoSeconds) {
  auto lowFor = [](std::int64_t ms) {
    DeviceScript s;
    s.ctsLowFor = milliseconds(ms);
    return s;
  };
  DeviceScript forever;
  forever.ctsLowForever = true;
  DeviceScript noLines;
  noLines.noModemLines = true;
  DeviceScript unreadable;
  unreadable.modemStatusFails = true;
  const std::vector<CtsCase> cases = {
      {"CTS up within 2 s: no question", lowFor(1500), {}, true, {}},
      {"CTS up after 3 s, Yes", lowFor(3000), {true}, true, {2000}},
      {"CTS never up: Yes, Yes, No", forever, {true, true, false}, false, {2000, 4000, 6000}},
      {"no modem lines count as CTS raised", noLines, {}, true, {}},
      {"modem lines that cannot be read count as CTS low", unreadable, {false}, false, {2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimPlatform local;
    auto& com = local.addDevice(kCom2, c.script);
    // Answers are queued before the port is built; a question with none left gets false.
    for (bool answer : c.answers) local.scriptedQuestions().answerNext(answer);
    {
      PrinterPort port(local, local.scriptedQuestions(), state);
      EXPECT_EQ(port.Open(PortId::serial(2)), c.opens);
      std::vector<std::int64_t> askedAt;
      for (const auto& q : local.scriptedQuestions().asked()) {
        EXPECT_EQ(q.text, "Retry again?");
        EXPECT_EQ(q.caption, "Time-out");
        askedAt.push_back(q.atMs);
      }
      EXPECT_EQ(askedAt, c.askedAtMs);
      if (!c.opens) {
        EXPECT_EQ(port.lastError(), IoError::CtsLow);
      }
      // A failed wait keeps the handle until the object lets it go.
      EXPECT_TRUE(port.isOpen());
      EXPECT_EQ(com.openHandles, 1);
    }
    // Destroying the port releases the handle the failed wait kept.
    EXPECT_EQ(com.openHandles, 0);
  }
}

struct LptCase {
  const char* name;
  DeviceScript script;
  std::size_t length;
  std::int32_t result;
};

// A parallel write goes through the same watched write as the others and reports its success.
TEST_F(PrinterPortTest, LptWriteReturnsItsSuccessFlag) {
  const std::vector<LptCase> cases = {
      {"512 bytes give 1", DeviceScript::acceptAll(), 512, 1},
      {"1 byte gives 1", DeviceScript::acceptAll(), 1, 1},
      {"a failing device gives 0", DeviceScript::failAtOnce(IoError::Refused), 3, 0},
      {"a slow device that fails part way gives 0",
       [] {
         // failAfter(2) at 1 B/s fails only after two seconds of pending, so the failure comes
         // while the write is being watched.
         DeviceScript script = DeviceScript::failAfter(2);
         script.bytesPerSecond = 1;
         return script;
       }(),
       3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimPlatform local;
    local.addDevice("LPT1", c.script);
    PrinterPort port(local, local.scriptedQuestions(), state);
    ASSERT_TRUE(port.Open(PortId::parallel()));
    const Bytes data = bytesOf(c.length);
    EXPECT_EQ(port.Write(data.data(), static_cast<std::int32_t>(c.length)), c.result);
    // The write is handed to the platform once and whole, whatever the result.
    ASSERT_EQ(local.writes().size(), 1u);
    EXPECT_EQ(local.writes()[0].bytes, data);
  }
}

// Write returns 0 and starts nothing on a port never opened, for zero bytes, or after Close; a
// second Close does nothing more.
TEST_F(PrinterPortTest, SupervisedWritesOfNothingOrOnAClosedPortCallNothing) {
  sim.addDevice(kCom2);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  const Bytes data = bytesOf(4);
  EXPECT_EQ(port.Write(data.data(), 4), 0);  // never opened
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  EXPECT_EQ(port.Write(data.data(), 0), 0);
  port.Close();
  port.Close();
  EXPECT_EQ(port.Write(data.data(), 4), 0);
  EXPECT_TRUE(sim.writes().empty());
  EXPECT_FALSE(port.isOpen());
}

// The default device takes everything at once, so no virtual time passes; WriteByte is its own
// one-byte write, and a completed write clears FirstWritePending.
TEST_F(PrinterPortTest, CompletedWritesReturnTheCountAndEndTheFirstWriteRule) {
  auto& com = sim.addDevice(kCom2);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  const Bytes data = bytesOf(512);
  EXPECT_EQ(port.Write(data.data(), 512), 512);
  port.WriteByte(0x0D);
  EXPECT_FALSE(state.FirstWritePending);
  ASSERT_EQ(sim.writes().size(), 2u);
  EXPECT_EQ(sim.writes()[1].bytes, Bytes{0x0D});
  Bytes expected = data;
  expected.push_back(0x0D);
  EXPECT_EQ(com.received, expected);
  EXPECT_EQ(sim.now(), 0);
}

TEST_F(PrinterPortTest, FirstWriteThatNeverMovesIsGivenUpSilentlyAndCancelled) {
  auto& com = sim.addDevice(kCom2, DeviceScript::stallAt(0, std::nullopt));
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  const Bytes data = bytesOf(64);
  EXPECT_EQ(port.Write(data.data(), 64), 0);
  EXPECT_TRUE(sim.scriptedQuestions().asked().empty());
  EXPECT_EQ(com.cancels, 1);
  EXPECT_EQ(sim.now(), 20000);  // one wait cycle: 10 s wait, ten pauses of 1 s
  // Only the ten pauses count as sleep, 10000 of the 20000 ms; nothing completed, so
  // FirstWritePending stays set for the next write.
  EXPECT_EQ(sim.totalSleptMs(), 10000);
  EXPECT_TRUE(state.FirstWritePending);
  EXPECT_EQ(port.lastError(), IoError::Stalled);
}

// The count of a write that is given up is the one the device reports once the cancel is done,
// also where a backend tells no count while the write is pending (Win32).
TEST_F(PrinterPortTest, GivenUpWritesReturnTheCountAfterTheCancel) {
  struct Case {
    const char* name;
    DeviceScript script;
    bool firstWrite;
    IoError cause;
  };
  // 4 B/s reaches byte 40 after 10 s, when the signal arrives while the write is still pending.
  DeviceScript interrupted = DeviceScript::interruptAt(40, SIGTERM);
  interrupted.bytesPerSecond = 4;
  const std::vector<Case> cases = {
      {"first write stalls inside: given up silently", DeviceScript::stallAt(40, std::nullopt),
       true, IoError::Stalled},
      {"a later write stalls: the operator stops it", DeviceScript::stallAt(50, std::nullopt),
       false, IoError::Stalled},
      {"interrupted while pending", interrupted, true, IoError::Interrupted},
  };
  for (const auto& c : cases) {
    // Each case runs with and without a running count; the result is 40 either way because it is
    // read after the cancel.
    for (const bool countsWhilePending : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (countsWhilePending ? "" : ", no count while pending"));
      sim::SimPlatform local;
      state = {};
      DeviceScript script = c.script;
      script.countsWhilePending = countsWhilePending;
      auto& com = local.addDevice(kCom2, script);
      PrinterPort port(local, local.scriptedQuestions(), state);
      ASSERT_TRUE(port.Open(PortId::serial(2)));
      const Bytes data = bytesOf(110);
      // A completed 10-byte write first makes the next one a later write, which asks the operator;
      // no answer is queued, so the question gets No and stops it.
      if (!c.firstWrite) {
        ASSERT_EQ(port.Write(data.data(), 10), 10);
      }
      EXPECT_EQ(port.Send(platform::Bytes(data.data() + 10, 100)), 40);
      EXPECT_EQ(port.lastError(), c.cause);
      EXPECT_EQ(com.cancels, 1);
      // A later write's 40 bytes sit after the first 10 on the device, 50 in all.
      EXPECT_EQ(com.received.size(), c.firstWrite ? 40u : 50u);
    }
  }
}

struct StallCase {
  const char* name;
  DeviceScript script;
  std::vector<bool> answers;
  std::int32_t result;
  std::vector<std::int64_t> askedAtMs;
  int cancels;
};

// A first write of 10 bytes completes; the second, of 100, stalls 40 bytes in.
TEST_F(PrinterPortTest, LaterStallsAskTheOperator) {
  // Questions come at the end of each 20 s cycle. In the last case the stall began at 0 and lasts
  // 30 s, so after the one Yes at 20000 the printer resumes inside the second cycle and all 100
  // bytes go without a cancel.
  const std::vector<StallCase> cases = {
      {"No returns the count so far and cancels",
       DeviceScript::stallAt(50, std::nullopt),
       {false},
       40,
       {20000},
       1},
      {"Yes keeps waiting, asked again each cycle",
       DeviceScript::stallAt(50, std::nullopt),
       {true, true, false},
       40,
       {20000, 40000, 60000},
       1},
      {"Yes, then the printer resumes",
       DeviceScript::stallAt(50, milliseconds(30000)),
       {true},
       100,
       {20000},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimPlatform local;
    state = {};
    auto& com = local.addDevice(kCom2, c.script);
    for (bool answer : c.answers) local.scriptedQuestions().answerNext(answer);
    PrinterPort port(local, local.scriptedQuestions(), state);
    ASSERT_TRUE(port.Open(PortId::serial(2)));
    const Bytes data = bytesOf(110);
    ASSERT_EQ(port.Write(data.data(), 10), 10);
    EXPECT_EQ(port.Write(data.data() + 10, 100), c.result);
    std::vector<std::int64_t> askedAt;
    for (const auto& q : local.scriptedQuestions().asked()) {
      EXPECT_EQ(q.text, kStallQuestion);
      EXPECT_EQ(q.caption, kStallCaption);
      askedAt.push_back(q.atMs);
    }
    EXPECT_EQ(askedAt, c.askedAtMs);
    EXPECT_EQ(com.cancels, c.cancels);
    EXPECT_EQ(port.lastError(), c.cancels ? IoError::Stalled : IoError::None);
    EXPECT_FALSE(state.FirstWritePending);
    // The device holds the first 10 bytes, then exactly what the second write reported.
    EXPECT_EQ(com.received, Bytes(data.begin(), data.begin() + 10 + c.result));
  }
}

TEST_F(PrinterPortTest, SlowButMovingTransferIsNeverQuestioned) {
  // 2000 bytes at 40 bytes a second: 50 s, more than two wait cycles, even as the first write.
  auto& com = sim.addDevice(kCom2, DeviceScript::acceptAtRate(40));
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  const Bytes data = bytesOf(2000);
  EXPECT_EQ(port.Write(data.data(), 2000), 2000);
  EXPECT_TRUE(sim.scriptedQuestions().asked().empty());
  EXPECT_EQ(com.received, data);
  // The count keeps rising, which the port takes as movement, so the clock simply runs to 50000
  // with no question.
  EXPECT_EQ(sim.now(), 50000);
  EXPECT_FALSE(state.FirstWritePending);
}

// Where the backend tells no count while a write is pending, nothing shows a slow write moving:
// after a wait cycle the operator is asked, and Yes lets it finish.
TEST_F(PrinterPortTest, SlowWriteWithoutARunningCountIsAskedAboutOnce) {
  DeviceScript script = DeviceScript::acceptAtRate(40);
  script.countsWhilePending = false;
  auto& com = sim.addDevice(kCom2, script);
  sim.scriptedQuestions().answerNext(true);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  const Bytes data = bytesOf(1200);
  ASSERT_EQ(port.Write(data.data(), 10), 10);
  // 1190 bytes at 40 B/s take 29.75 s: the first 20 s cycle shows no movement, and one Yes covers
  // the rest.
  EXPECT_EQ(port.Write(data.data() + 10, 1190), 1190);
  ASSERT_EQ(sim.scriptedQuestions().asked().size(), 1u);
  EXPECT_EQ(com.received, data);
  EXPECT_EQ(port.lastError(), IoError::None);
}

// 10 B/s to the failure at byte 50 takes 5000 ms; Write returns the 50 with the cause Gone and
// asks nothing, since the write ended on its own.
TEST_F(PrinterPortTest, TransferThatFailsWhilePendingReturnsWhatWent) {
  auto script = DeviceScript::failAfter(50, IoError::Gone);
  script.bytesPerSecond = 10;
  auto& com = sim.addDevice(kCom2, script);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  const Bytes data = bytesOf(100);
  EXPECT_EQ(port.Write(data.data(), 100), 50);
  EXPECT_EQ(port.lastError(), IoError::Gone);
  EXPECT_EQ(sim.now(), 5000);
  EXPECT_EQ(com.received.size(), 50u);
  EXPECT_EQ(port.Write(data.data(), 100), 0);  // fails at once now
  EXPECT_EQ(sim.scriptedQuestions().asked().size(), 0u);
}

// A question box whose askYesNo throws, to drive the failure path inside Write.
class ThrowingQuestions : public platform::QuestionBox {
 public:
  bool askYesNo(std::string_view, std::string_view) override {
    throw std::runtime_error("no window");
  }
};

// The first 1-byte write completes; the second finds the device stalled at byte 1, reaches the
// question after a cycle, and the throw makes Write cancel the transfer, return 0 rather than a
// count and record Other.
TEST_F(PrinterPortTest, FailureInsideWriteReturnsZeroWithTheTransferCancelled) {
  ThrowingQuestions questions;
  auto& com = sim.addDevice(kCom2, DeviceScript::stallAt(1, std::nullopt));
  PrinterPort port(sim, questions, state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));
  const Bytes data = bytesOf(8);
  ASSERT_EQ(port.Write(data.data(), 1), 1);
  EXPECT_EQ(port.Write(data.data(), 8), 0);
  EXPECT_EQ(com.cancels, 1);
  EXPECT_EQ(port.lastError(), IoError::Other);
}

}  // namespace
}  // namespace vorn::port

namespace vorn::port {
namespace {

// Each port writes by its own kind, whatever another port opened since.
TEST_F(PrinterPortTest, EachPortKeepsTheKindOfItsOwnOpen) {
  // The three ports share one PortState, but each keeps the kind of its own open.
  sim.addDevice("LPT1");
  sim.addDevice(kCom2);
  registerUsbPrinter();
  sim.addDevice(kUsbPath);
  PrinterPort parallel(sim, sim.scriptedQuestions(), state);
  PrinterPort serial(sim, sim.scriptedQuestions(), state);
  PrinterPort usb(sim, sim.scriptedQuestions(), state);
  EXPECT_EQ(parallel.kind(), PortKind::None);
  ASSERT_TRUE(parallel.Open(PortId::parallel()));
  ASSERT_TRUE(serial.Open(PortId::serial(2)));
  ASSERT_TRUE(usb.Open(PortId::usb()));
  EXPECT_EQ(parallel.kind(), PortKind::Parallel);
  EXPECT_EQ(serial.kind(), PortKind::Serial);
  EXPECT_EQ(usb.kind(), PortKind::Usb);

  const Bytes data = bytesOf(10);
  EXPECT_EQ(parallel.Write(data.data(), 10), 1);  // a success flag
  EXPECT_EQ(serial.Write(data.data(), 10), 10);   // a count
  EXPECT_EQ(parallel.Send(data), 10);
}

// Send returns the bytes the device confirmed, whatever the kind.
TEST_F(PrinterPortTest, SendReturnsTheConfirmedBytes) {
  struct Case {
    const char* name;
    std::string device;
    PortId port;
    DeviceScript script;
    std::int32_t confirmed;
  };
  // Fails at byte 60, reached after 60 ms at 1000 B/s, so both kinds meet the failure while the
  // write is pending.
  DeviceScript slowFailing = DeviceScript::failAfter(60);
  slowFailing.bytesPerSecond = 1000;
  const std::vector<Case> cases = {
      {"parallel, all taken", "LPT1", PortId::parallel(), DeviceScript::acceptAll(), 100},
      {"parallel, failing part way", "LPT1", PortId::parallel(), slowFailing, 60},
      {"serial, all taken", kCom2, PortId::serial(2), DeviceScript::acceptAll(), 100},
      {"serial, failing part way", kCom2, PortId::serial(2), slowFailing, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimPlatform local;
    local.addDevice(c.device, c.script);
    PrinterPort port(local, local.scriptedQuestions(), state);
    ASSERT_TRUE(port.Open(c.port));
    EXPECT_EQ(port.Send(bytesOf(100)), c.confirmed);
  }
}

}  // namespace
}  // namespace vorn::port

namespace vorn::port {
namespace {

// Asked to stop, a pending write is cancelled at its next look and reports what moved.
TEST_F(PrinterPortTest, SignalEndsAPendingWriteWithItsCount) {
  // The signal comes at byte 600, 600 ms into a 2000-byte write at 1000 B/s; the port notices at
  // its next 1 s pause, cancels and returns 600 without a question.
  DeviceScript script = DeviceScript::interruptAt(600, SIGTERM);
  script.bytesPerSecond = 1000;
  sim.addDevice(kCom2, script);
  PrinterPort port(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(port.Open(PortId::serial(2)));

  EXPECT_EQ(port.Send(bytesOf(2000)), 600);
  EXPECT_EQ(port.lastError(), IoError::Interrupted);
  EXPECT_TRUE(sim.scriptedQuestions().asked().empty());
  EXPECT_EQ(sim.device(kCom2).cancels, 1);
  EXPECT_LE(sim.now() - sim.interruptedAt(), 1000);  // within one pause, not a wait cycle
}

// A serial write that cannot finish ends at its time-out, 100 ms a byte plus 200 ms, with what
// went; only writes whose time-out is longer than a wait cycle meet the stall question first.
TEST_F(PrinterPortTest, SerialWriteEndsShortAtItsTimeOut) {
  for (const std::size_t length : {1u, 10u, 100u}) {
    SCOPED_TRACE(length);
    sim::SimPlatform local;
    DeviceScript script = DeviceScript::stallAt(5, std::nullopt);
    script.honoursWriteTimeouts = true;
    local.addDevice(kCom2, script);
    PrinterPort port(local, local.scriptedQuestions(), state);
    ASSERT_TRUE(port.Open(PortId::serial(2)));
    // The first 5-byte write completes, so the timed write is a later one.
    ASSERT_EQ(port.Send(bytesOf(5)), 5);
    const std::int64_t start = local.now();

    EXPECT_EQ(port.Send(bytesOf(length)), 0);
    EXPECT_EQ(port.lastError(), IoError::TimedOut);
    // Noticed at the latest one pause (1 s) after the time-out.
    const auto timeOut = static_cast<std::int64_t>(100 * length + 200);
    EXPECT_GE(local.now() - start, timeOut);
    EXPECT_LT(local.now() - start, timeOut + 1000);
    EXPECT_TRUE(local.scriptedQuestions().asked().empty());
  }
}

// The serial device keeps 7 bytes unsent after its writes, so its Drain ends Waiting with those 7,
// records Stalled and asks once; the parallel port has nothing queued, so its drain is Taken.
TEST_F(PrinterPortTest, DrainReportsWhatStaysQueued) {
  DeviceScript script;
  script.undrainedBytes = 7;
  sim.addDevice(kCom2, script);
  sim.addDevice("LPT1");
  PrinterPort stuck(sim, sim.scriptedQuestions(), state);
  PrinterPort free(sim, sim.scriptedQuestions(), state);
  ASSERT_TRUE(stuck.Open(PortId::serial(2)));
  ASSERT_TRUE(free.Open(PortId::parallel()));
  ASSERT_EQ(stuck.Send(bytesOf(20)), 20);
  ASSERT_EQ(free.Send(bytesOf(20)), 20);

  const platform::Delivery given = stuck.Drain();
  EXPECT_EQ(given.state, platform::Delivery::State::Waiting);
  EXPECT_EQ(given.unread, 7u);
  EXPECT_EQ(stuck.lastError(), IoError::Stalled);
  ASSERT_EQ(sim.scriptedQuestions().asked().size(), 1u);  // the stall question, answered No
  EXPECT_EQ(free.Drain().state, platform::Delivery::State::Taken);
}

}  // namespace
}  // namespace vorn::port
