/*
 * Tests the short printer commands against a simulated COM3 or LPT1 device: printer and cutter
 * initialisation, the mode change, free lines, the channel sequence and the read toggle. Each
 * CommandCase pairs a command with the exact writes it must make and whether it sleeps 300 ms
 * after every write. It also holds the text shown when the port does not open. Parameterised tests
 * run every case through success, a failed open, stopped writes and a transfer that already holds
 * the printer. Further tests check the cause text for failed opens and the hooks that frame a
 * guarded command and set the returned read state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "download/PrinterCommands.h"
#include "download/TransferGuard.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/RecordingWindow.h"

namespace vorn::download {
namespace {

const std::string kCom3 = "\\\\.\\COM3";
const platform::PortId kCom3Port = platform::PortId::serial(3);

// A printer command under test and what it must send.
struct CommandCase {
  std::string name;
  // Runs the command against the window given.
  std::function<void(const OperatorWindow&)> run;
  std::vector<std::string> writes;
  bool waitsAfterEveryWrite = false;
  // The message expected when the port does not open; ChangeMode expects kCantOpenPort instead.
  std::string_view failureText = kOpenPortFailed;
};

// Lets gtest print a case by its name.
void PrintTo(const CommandCase& command, std::ostream* out) {
  *out << command.name;
}

// The eight writes the channel sequence must make, with the channel text placed in the third.
std::vector<std::string> channelSequence(const std::string& channel) {
  return {"\x10\x04\r", "pw=4719\r",  "chan=" + channel + "\r",
          "hop=0\r",    "txp0=350\r", "txp1=350\r",
          "txp2=350\r", "txp3=350\r"};
}

std::vector<CommandCase> commandCases() {
  return {
      {"InitializePrinter", [](auto& w) { InitializePrinter(w); }, {"^Z\r\n"}},
      {"InitializeCutter", [](auto& w) { InitializeCutter(w); }, {"^D1,5\r\n"}},
      {"ChangeMode",
       [](auto& w) { ChangeMode(w); },
       {"~~OBLOOPMZXPTECTIAN\r\n"},
       false,
       kCantOpenPort},
      {"SendNoLines", [](auto& w) { SendLines(w, {}); }, {}},
      {"SendLinesWithEmptyMiddle",
       [](auto& w) {
         // The empty middle line still goes out as a bare CRLF.
         SendLines(w, {"A", "", "B"});
       },
       {"A\r\n", "\r\n", "B\r\n"}},
      {"SendCommandPrefixesUntouched",
       [](auto& w) { SendLines(w, {"^Z ~~x \xe9"}); },
       {"^Z ~~x \xe9\r\n"}},
      {"Channel00", [](auto& w) { SendChannelSequence(w, "0"); }, channelSequence("0"), true},
      {"Channel25", [](auto& w) { SendChannelSequence(w, "25"); }, channelSequence("25"), true},
      {"Channel49", [](auto& w) { SendChannelSequence(w, "49"); }, channelSequence("49"), true},
      {"StartRead", [](auto& w) { ToggleRead(w, ReadState::Idle); }, {"\x10\x04\r", "rl\r"}, true},
      {"StopRead", [](auto& w) { ToggleRead(w, ReadState::Reading); }, {"\r"}, true},
  };
}

class PrinterCommandTest : public testing::TestWithParam<CommandCase> {
 protected:
  // Each recorded write as a string, for direct comparison with the case's writes.
  std::vector<std::string> sentWrites() const {
    std::vector<std::string> sent;
    for (const auto& call : sim.writes()) sent.emplace_back(call.bytes.begin(), call.bytes.end());
    return sent;
  }

  sim::SimPlatform sim;
  download::Session session;
  // Members initialise in declaration order, so sim and session exist before the window built from
  // them.
  test::RecordingWindow window{sim, session};
};

TEST_P(PrinterCommandTest, SendsExactlyItsWritesAndClosesThePort) {
  const CommandCase& command = GetParam();
  sim.addDevice(kCom3);
  window.port = kCom3Port;

  command.run(window);

  EXPECT_EQ(sentWrites(), command.writes);
  EXPECT_TRUE(window.messages.empty());
  ASSERT_EQ(sim.opens().size(), 1u);
  EXPECT_EQ(sim.opens()[0].name, kCom3);
  EXPECT_EQ(sim.device(kCom3).openHandles, 0);
  for (std::size_t i = 0; i < sim.writes().size(); ++i) {
    // Waiting commands space their writes 300 ms apart; the others send every write at the same
    // platform time.
    const std::int64_t expectedAt = command.waitsAfterEveryWrite ? 300 * std::int64_t(i) : 0;
    EXPECT_EQ(sim.writes()[i].atMs - sim.writes()[0].atMs, expectedAt) << "write " << i;
  }
  const auto writeCount = static_cast<std::int64_t>(sim.writes().size());
  // The wait also follows the last write, so the total sleep is 300 ms times the number of writes.
  EXPECT_EQ(sim.totalSleptMs(), command.waitsAfterEveryWrite ? 300 * writeCount : 0);
}

TEST_P(PrinterCommandTest, ShowsItsFailureTextAndSendsNothingWhenThePortDoesNotOpen) {
  const CommandCase& command = GetParam();
  // No device was added for COM3, so the open fails with "device not found".
  window.port = kCom3Port;  // no such device

  command.run(window);

  EXPECT_EQ(window.messages, std::vector<std::string>{std::string(command.failureText)});
  EXPECT_EQ(window.failureCauses,
            std::vector<std::string>{"device not found: COM3 is \\\\.\\COM3"});
  EXPECT_TRUE(sim.writes().empty());
  // A failed open neither writes nor sleeps.
  EXPECT_EQ(sim.totalSleptMs(), 0);
}

TEST(PrinterCommandFailure, TellsWhyThePortDidNotOpen) {
  struct Case {
    sim::DeviceScript script;
    std::string cause;
  };
  sim::DeviceScript busy;
  busy.openError = platform::IoError::Busy;
  sim::DeviceScript ctsLow;
  // The device never signals CTS, so the open is reported as failed.
  ctsLow.ctsLowForever = true;
  for (const Case& c :
       {Case{busy, "device busy: COM3 is \\\\.\\COM3"},
        Case{ctsLow, "the printer did not signal ready (CTS): COM3 is \\\\.\\COM3"}}) {
    SCOPED_TRACE(c.cause);
    // Each case gets its own simulator, session and window, so nothing carries over.
    sim::SimPlatform sim;
    sim.addDevice(kCom3, c.script);
    download::Session session;
    test::RecordingWindow window{sim, session};
    window.port = kCom3Port;
    InitializePrinter(window);
    EXPECT_EQ(window.messages, std::vector<std::string>{std::string(kOpenPortFailed)});
    EXPECT_EQ(window.failureCauses, std::vector<std::string>{c.cause});
    EXPECT_TRUE(sim.writes().empty());
  }
}

// A command that does not go out whole is told with its count, and the port is closed again.
TEST_P(PrinterCommandTest, WriteThatDoesNotGoOutIsTold) {
  const CommandCase& command = GetParam();
  // SendNoLines has nothing to write, so no stop can occur.
  if (command.writes.empty()) GTEST_SKIP() << "nothing to send";
  struct Stop {
    const char* name;
    sim::DeviceScript script;
    std::string cause;
  };
  const std::vector<Stop> stops = {
      {"fails at once", sim::DeviceScript::failAtOnce(platform::IoError::Gone), "device gone"},
      {"first write stalls", sim::DeviceScript::stallAt(0, std::nullopt),
       "the printer stopped taking data"},
      {"vanishes", sim::DeviceScript::vanishAt(0), "device gone"},
  };
  std::size_t total = 0;
  // The message counts against the whole command, summed over all its writes.
  for (const std::string& write : command.writes) total += write.size();
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    // A fresh simulator per stop, so the write and open counts belong to that stop alone.
    sim::SimPlatform local;
    local.addDevice(kCom3, stop.script);
    Session fresh;
    test::RecordingWindow recorder{local, fresh};
    recorder.port = kCom3Port;

    command.run(recorder);

    EXPECT_EQ(recorder.messages,
              std::vector<std::string>{"Command stopped (" + stop.cause + "): 0 of " +
                                       std::to_string(total) + " bytes were sent."});
    // The first write fails, and no further write is attempted.
    EXPECT_EQ(local.writes().size(), 1u);
    EXPECT_EQ(local.device(kCom3).openHandles, 0);
  }
}

TEST_P(PrinterCommandTest, DoesNothingWhileAFileTransferHoldsThePrinter) {
  sim.addDevice(kCom3);
  window.port = kCom3Port;
  // The guard holds session.transferRunning for this scope, as a running file transfer does.
  const TransferGuard transfer(session.transferRunning);

  GetParam().run(window);

  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(sim.writes().empty());
  // The command returns quietly, with no message.
  EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, PrinterCommandTest, testing::ValuesIn(commandCases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

class GuardedCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    window.port = platform::PortId::parallel();
    hooks.afterOpen = [this] { events.push_back("afterOpen"); };
    // Records whether LPT1 is already closed when atEnd runs.
    hooks.atEnd = [this] {
      events.push_back(sim.device("LPT1").openHandles == 0 ? "atEnd, closed" : "atEnd, open");
    };
    sim.onWrite = [this](const sim::WriteCall&) { events.push_back("write"); };
  }

  sim::SimPlatform sim;
  download::Session session;
  test::RecordingWindow window{sim, session};
  CommandHooks hooks;
  std::vector<std::string> events;
};

TEST_F(GuardedCommandTest, HooksFrameTheWritesAfterASuccessfulOpen) {
  sim.addDevice("LPT1");

  SendChannelSequence(window, "25", hooks);

  // afterOpen comes first, the eight writes follow, and atEnd runs after the port is closed.
  std::vector<std::string> expected{"afterOpen"};
  expected.insert(expected.end(), 8, "write");
  expected.push_back("atEnd, closed");
  EXPECT_EQ(events, expected);
  // A successful toggle returns the other state.
  EXPECT_EQ(ToggleRead(window, ReadState::Idle, hooks), ReadState::Reading);
  EXPECT_EQ(ToggleRead(window, ReadState::Reading, hooks), ReadState::Idle);
}

TEST_F(GuardedCommandTest, FailedOpenRunsNoHookAndKeepsTheReadState) {
  // No LPT1 device: the open fails, no hook runs, and the given state comes back.
  EXPECT_EQ(ToggleRead(window, ReadState::Idle, hooks), ReadState::Idle);
  EXPECT_EQ(ToggleRead(window, ReadState::Reading, hooks), ReadState::Reading);
  SendChannelSequence(window, "0", hooks);

  EXPECT_TRUE(events.empty());
  // One message for each of the three failed commands.
  EXPECT_EQ(window.messages.size(), 3u);
}

TEST_F(GuardedCommandTest, ReadStateStaysWhenTheCommandDidNotGoOut) {
  sim.addDevice("LPT1", sim::DeviceScript::failAtOnce());
  EXPECT_EQ(ToggleRead(window, ReadState::Idle, hooks), ReadState::Idle);
  // The hooks still frame a failed write, and atEnd still finds the port closed.
  EXPECT_EQ(events, (std::vector<std::string>{"afterOpen", "write", "atEnd, closed"}));
}

}  // namespace
}  // namespace vorn::download

namespace vorn::download {
namespace {

// A port that does not open is named with the device tried, or the typed text that names none.
TEST(PrinterCommandFailure, NamesThePortAndTheDeviceTried) {
  using platform::PortId;
  struct Case {
    std::optional<PortId> port;
    std::string typed;
    std::string cause;
  };
  // Only COM2 exists, refusing access and naming a group to join; the other ports find no device,
  // and without a resolved port the cause quotes the typed text or says none is chosen.
  const std::vector<Case> cases = {
      {std::nullopt, "LPT2", "\"LPT2\" is not one of the connection ports"},
      {std::nullopt, "", "no connection port is chosen"},
      {PortId::parallel(), "LPT1", "device not found: LPT1 is LPT1"},
      {PortId::serial(5), "COM5 115200", "device not found: COM5 is \\\\.\\COM5"},
      {PortId::usb(), "USB", "device not found: no USB printer of the supported maker is attached"},
      {PortId::serial(2), "COM2 115200",
       "access refused: COM2 is \\\\.\\COM2, which only members of the group 'dialout' may use: "
       "add yourself to the group 'dialout' (sudo adduser $USER dialout) and log in again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    sim::SimPlatform sim;
    sim::DeviceScript guarded;
    guarded.openError = platform::IoError::Refused;
    guarded.groupToJoin = "dialout";
    sim.addDevice("\\\\.\\COM2", guarded);
    download::Session session;
    test::RecordingWindow window{sim, session};
    window.port = c.port;
    // The typed text appears in the cause only when no port was resolved from it.
    window.portText = c.typed;
    InitializePrinter(window);
    EXPECT_EQ(window.failureCauses, std::vector<std::string>{c.cause});
  }
}

}  // namespace
}  // namespace vorn::download
