#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "download/BinaryFileDownload.h"
#include "download/DlModeDownload.h"
#include "download/FirmwareDownload.h"
#include "download/FontCodeTableDownload.h"
#include "download/StatusText.h"
#include "download/TrueTypeFontDownload.h"
#include "platform/sim/DeviceScript.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;
using platform::IoError;
using sim::DeviceScript;

constexpr std::size_t kFileSize = 3000;
const std::string kStalled = "the printer stopped taking data";

// One file download as the stop table sees it: how to run it, what goes before the file, its
// packet size, and the boxes it shows before sending.
struct Operation {
  std::string name;
  std::function<Outcome(test::RecordingWindow&)> run;
  std::size_t bytesBeforeFile;
  std::size_t packetSize;
  std::vector<std::string> messagesBeforeSending;
  std::function<Bytes(const Bytes&)> stream;
};

void PrintTo(const Operation& op, std::ostream* out) {
  *out << op.name;
}

std::vector<Operation> operations() {
  return {
      {"Firmware",
       [](test::RecordingWindow& w) { return downloadFirmware(w); },
       20 + 36 + 2,
       512,
       {},
       [](const Bytes& file) { return firmwareStream(file); }},
      {"DlMode",
       [](test::RecordingWindow& w) { return downloadDlFirmware(w); },
       5 + 20 + 39,
       512,
       {},
       [](const Bytes& file) { return dlModeStream(file); }},
      {"Binary",
       [](test::RecordingWindow& w) { return downloadBinaryFile(w); },
       0,
       1024,
       {"ok"},
       [](const Bytes& file) { return file; }},
      {"Table",
       [](test::RecordingWindow& w) { return downloadFontCodeTable(w, "TA"); },
       23,
       1024,
       {},
       [](const Bytes& file) { return slotStream("TTF_TABLE", 'A', "t", file); }},
      // The font chosen in the dialog is the test's file.
      {"Font",
       [](test::RecordingWindow& w) {
         w.chosenFont = FontChoice{"t (TrueType)", "t.bin", w.chosenFile.value_or("")};
         return downloadTrueTypeFont(w, "TA");
       },
       28,
       512,
       {},
       [](const Bytes& file) { return slotStream("TTF", 'A', "t (TrueType)", file); }},
  };
}

// How the printer fails, at a byte of the file, and what the operator must be told.
struct Stop {
  std::string name;
  bool parallel;
  std::function<DeviceScript(std::size_t bytesBeforeFile)> script;
  std::function<std::int64_t(std::size_t packetSize)> fileBytesSent;
  std::string cause;
  std::size_t questions = 0;
  std::vector<bool> answers = {};
};

void PrintTo(const Stop& stop, std::ostream* out) {
  *out << stop.name;
}

DeviceScript slowDeviceFailingAt(std::uint64_t atByte) {
  DeviceScript script = DeviceScript::failAfter(atByte);
  script.bytesPerSecond = 2000;
  return script;
}

// As on Win32: the count of a pending write shows only once it has ended.
DeviceScript withoutRunningCount(DeviceScript script) {
  script.countsWhilePending = false;
  return script;
}

std::int64_t constant(std::int64_t count, std::size_t) {
  return count;
}

std::vector<Stop> stops() {
  using namespace std::placeholders;
  return {
      {"FailsAtOnce", false, [](std::size_t) { return DeviceScript::failAtOnce(IoError::Gone); },
       std::bind(constant, 0, _1), "device gone"},
      // A serial write tells how much of the packet moved before the failure.
      {"FailsInsideAPacket", false,
       [](std::size_t before) { return slowDeviceFailingAt(before + 1700); },
       std::bind(constant, 1700, _1), "device error"},
      // A write that fails as it starts still counts what moved before the failure.
      {"ParallelFailsInsideAPacket", true,
       [](std::size_t before) { return DeviceScript::failAfter(before + 1700); },
       std::bind(constant, 1700, _1), "device error"},
      {"FailsAtTheLastByte", false,
       [](std::size_t before) { return DeviceScript::failAfter(before + kFileSize - 1); },
       std::bind(constant, kFileSize - 1, _1), "device error"},
      // No write has completed since the open: given up without asking.
      {"FirstWriteStalls", false,
       [](std::size_t) { return DeviceScript::stallAt(0, std::nullopt); },
       std::bind(constant, 0, _1), kStalled},
      // The operator's default answer is Stop.
      {"OperatorStopsAStall", false,
       [](std::size_t before) { return DeviceScript::stallAt(before + 1624, std::nullopt); },
       std::bind(constant, 1624, _1), kStalled, 1},
      {"OperatorWaitsThenStops",
       false,
       [](std::size_t before) { return DeviceScript::stallAt(before + 1624, std::nullopt); },
       std::bind(constant, 1624, _1),
       kStalled,
       2,
       {true, false}},
      {"OperatorStopsAStallNoRunningCount", false,
       [](std::size_t before) {
         return withoutRunningCount(DeviceScript::stallAt(before + 1624, std::nullopt));
       },
       std::bind(constant, 1624, _1), kStalled, 1},
      {"InterruptedNoRunningCount", false,
       [](std::size_t before) {
         DeviceScript script = DeviceScript::interruptAt(before + 1624, SIGTERM);
         script.bytesPerSecond = 2000;
         return withoutRunningCount(script);
       },
       std::bind(constant, 1624, _1), "interrupted"},
      {"InterruptedInsideAPacket", false,
       [](std::size_t before) {
         DeviceScript script = DeviceScript::interruptAt(before + 1624, SIGTERM);
         script.bytesPerSecond = 2000;
         return script;
       },
       std::bind(constant, 1624, _1), "interrupted"},
      {"VanishesInsideAPacket", false,
       [](std::size_t before) {
         DeviceScript script = DeviceScript::vanishAt(before + 1700);
         script.bytesPerSecond = 2000;
         return script;
       },
       std::bind(constant, 1700, _1), "device gone"},
  };
}

class TransferStop : public DownloadTest,
                     public ::testing::WithParamInterface<std::tuple<Operation, Stop>> {};

TEST_P(TransferStop, StopsClosesAndReportsTheCount) {
  const auto& [op, stop] = GetParam();
  const std::string device = stop.parallel ? kLpt1 : kCom3;
  sim.addDevice(device, stop.script(op.bytesBeforeFile));
  window.port = stop.parallel ? kLpt1Port : kCom3Port;
  const Bytes file = randomImage(kFileSize);
  window.chosenFile = writeFile("t.bin", file);
  for (const bool answer : stop.answers) sim.scriptedQuestions().answerNext(answer);

  EXPECT_EQ(op.run(window), Outcome::Stopped);

  const std::string count = std::to_string(stop.fileBytesSent(op.packetSize));
  std::vector<std::string> messages = op.messagesBeforeSending;
  messages.push_back("Download stopped (" + stop.cause + "): " + count + " of " +
                     std::to_string(kFileSize) + " bytes of the file were sent.");
  EXPECT_EQ(window.messages, messages);
  EXPECT_EQ(window.statusBar(), count + " Bytes");
  EXPECT_EQ(session.StatusText, count + " Bytes");
  EXPECT_EQ(sim.scriptedQuestions().asked().size(), stop.questions);
  const Bytes& received = sim.device(device).received;
  const Bytes stream = op.stream(file);
  ASSERT_LT(received.size(), stream.size());
  EXPECT_TRUE(std::equal(received.begin(), received.end(), stream.begin()));
  EXPECT_EQ(sim.device(device).openHandles, 0);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_FALSE(window.progressView.visible);  // and no countdown after a stop
  EXPECT_TRUE(window.timerIntervals.empty());
}

INSTANTIATE_TEST_SUITE_P(Downloads, TransferStop,
                         ::testing::Combine(::testing::ValuesIn(operations()),
                                            ::testing::ValuesIn(stops())),
                         [](const auto& testCase) {
                           return std::get<0>(testCase.param).name + "_" +
                                  std::get<1>(testCase.param).name;
                         });

TEST_F(DownloadTest, DlModeStopInTheTrailerSaysWhatDidNotGoOut) {
  sim.addDevice(kCom3, DeviceScript::failAfter(64 + kFileSize + 2 + 5));
  window.port = kCom3Port;
  window.chosenFile = writeFile("t.bin", randomImage(kFileSize));

  downloadDlFirmware(window);

  EXPECT_EQ(window.messages,
            std::vector<std::string>{"Download stopped (device error): all 3000 bytes of the file "
                                     "were sent, but not the last 123 bytes of the trailer."});
  EXPECT_TRUE(window.timerIntervals.empty());
}

// Bytes that stay in the device's output queue at the end are a stop too: first those after the
// file, then the file's own.
TEST_F(DownloadTest, TailThatStaysQueuedIsAStop) {
  struct Case {
    std::size_t operation;  // index into operations()
    std::uint32_t undrained;
    std::string told;
  };
  const std::vector<Case> cases = {
      {1, 10, "all 3000 bytes of the file were sent, but not the last 10 bytes of the trailer."},
      {1, 140, "2990 of 3000 bytes of the file were sent."},
      {2, 10, "2990 of 3000 bytes of the file were sent."},
  };
  for (const Case& c : cases) {
    const Operation op = operations()[c.operation];
    SCOPED_TRACE(op.name + " " + std::to_string(c.undrained));
    DeviceScript script;
    script.undrainedBytes = c.undrained;
    sim.addDevice(kCom3, script);
    window.port = kCom3Port;
    window.messages.clear();
    window.chosenFile = writeFile("t.bin", randomImage(kFileSize));

    EXPECT_EQ(op.run(window), Outcome::Stopped);

    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.back(),
              "Download stopped (the printer stopped taking data): " + c.told);
    EXPECT_EQ(sim.device(kCom3).openHandles, 0);
    EXPECT_FALSE(window.progressView.visible);
    EXPECT_TRUE(window.timerIntervals.empty());
  }
}

// A USB printer's driver reports a write done while its transfer is still in flight, and cancels
// that transfer at the close: every download waits for the last transfer to end, so the whole
// stream arrives. A printer that goes away with a transfer in flight cannot tell what it took.
TEST_F(DownloadTest, UsbTransferInFlightIsWaitedFor) {
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.name);
    DeviceScript script;
    script.inFlightBytes = 4096;
    auto& printer = sim.addDevice(kCom3, script);
    window.port = kCom3Port;
    window.messages.clear();
    const Bytes file = randomImage(kFileSize);
    window.chosenFile = writeFile("t.bin", file);

    EXPECT_EQ(op.run(window), Outcome::Completed);
    EXPECT_EQ(printer.received, op.stream(file));
    EXPECT_EQ(printer.cancelledInFlight, 0u);

    script.vanishAtByte = op.bytesBeforeFile + 1700;
    auto& vanishing = sim.addDevice(kCom3, script);
    window.messages.clear();
    EXPECT_EQ(op.run(window), Outcome::Stopped);
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.back(),
              "Download stopped (device gone): at most 1700 of 3000 bytes of the file were sent.");
    EXPECT_LT(vanishing.received.size(), op.bytesBeforeFile + 1700);
  }
}

// Every download says how it ended, so that a terminal can turn it into an exit code.
TEST_F(DownloadTest, EveryDownloadSaysHowItEnded) {
  for (const Operation& op : operations()) {
    SCOPED_TRACE(op.name);
    sim.addDevice(kLpt1);
    window.port = kLpt1Port;
    const std::string file = writeFile("t.bin", randomImage(100));
    window.chosenFile = file;
    EXPECT_EQ(op.run(window), Outcome::Completed);

    window.port = std::nullopt;
    EXPECT_EQ(op.run(window), Outcome::PortFailed);

    window.port = kLpt1Port;
    std::filesystem::remove(file);  // the chosen file, or the font's file, is gone
    EXPECT_EQ(op.run(window), Outcome::Refused);
  }
}

// Another stream holds the printer: a second download does nothing at all.
TEST_F(DownloadTest, NoDownloadStartsWhileATransferRuns) {
  const TransferGuard running(session.transferRunning);
  window.chosenFile = writeFile("t.bin", randomImage(10));
  for (const Operation& op : operations()) EXPECT_EQ(op.run(window), Outcome::Busy) << op.name;
  EXPECT_EQ(window.dialogs, 0);
  EXPECT_EQ(window.fontDialogs, 0);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace vorn::download
