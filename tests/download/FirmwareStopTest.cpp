#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "download/FirmwareDownload.h"
#include "download/StatusText.h"
#include "platform/sim/DeviceScript.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;
using sim::DeviceScript;
using std::chrono::milliseconds;

constexpr std::size_t kImageSize = 1300;
constexpr std::size_t kPreamble = 58;  // 20 CRs, the 36-byte header, 2 CRs
const std::string kStalled = "the printer stopped taking data";
using platform::IoError;

DeviceScript slowDeviceFailingAt(std::uint64_t atByte) {
  DeviceScript script = DeviceScript::failAfter(atByte);
  script.bytesPerSecond = 2000;
  return script;
}

// A download that loses data stops at once and says how much of the file went out.
struct StopCase {
  std::string name;
  std::string device;
  DeviceScript script;
  std::int64_t fileBytesSent;
  std::string cause;
  std::size_t writeCalls;
  std::size_t questions = 0;
  std::string unsentAfterFile = "";  // a stop after the whole image says what did not go out
};

std::string stopMessage(const StopCase& c) {
  const std::string head = "Download stopped (" + c.cause + "): ";
  if (!c.unsentAfterFile.empty())
    return head + "all 1300 bytes of the file were sent, but not " + c.unsentAfterFile + ".";
  return head + std::to_string(c.fileBytesSent) + " of 1300 bytes of the file were sent.";
}

void PrintTo(const StopCase& stopCase, std::ostream* out) {
  *out << stopCase.name;
}

class FirmwareStop : public DownloadTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(FirmwareStop, StopsClosesAndReportsTheCount) {
  const StopCase& c = GetParam();
  sim.addDevice(c.device, c.script);
  window.port = c.device == kLpt1 ? kLpt1Port : kCom3Port;
  const Bytes image = randomImage(kImageSize);
  // Unattended: the window must not be asked to close afterwards.
  downloadFirmware(window, kDefaultFirmwarePacketSize, writeFile("fw.bin", image));

  const std::string count = std::to_string(c.fileBytesSent);
  EXPECT_EQ(window.messages, std::vector<std::string>{stopMessage(c)});
  EXPECT_EQ(window.statusBar(), count + " Bytes");
  EXPECT_EQ(session.StatusText, count + " Bytes");
  EXPECT_EQ(sim.writes().size(), c.writeCalls);
  EXPECT_EQ(sim.scriptedQuestions().asked().size(), c.questions);
  const Bytes& received = sim.device(c.device).received;
  const Bytes stream = firmwareStream(image);
  ASSERT_LE(received.size(), stream.size());
  EXPECT_TRUE(std::equal(received.begin(), received.end(), stream.begin()));
  EXPECT_EQ(sim.device(c.device).openHandles, 0);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_FALSE(window.progressView.visible);
  EXPECT_EQ(window.closePosts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, FirmwareStop,
    ::testing::Values(
        StopCase{"LptFailsAtOnce", kLpt1, DeviceScript::failAtOnce(IoError::Refused), 0,
                 "access refused", 1},
        StopCase{"UsbOrSerialFailsAtOnce", kCom3, DeviceScript::failAtOnce(IoError::Gone), 0,
                 "device gone", 1},
        // Bytes 0..511 go one by one; the write of bytes 512..1023 moves 188 and fails.
        StopCase{"FailsInsideAPacket", kCom3, slowDeviceFailingAt(kPreamble + 700), 700,
                 "device error", kPreamble + 512 + 1},
        // A write that fails as it starts still counts the bytes that moved before the failure,
        // on every kind of port.
        StopCase{"FailsOutrightInsideAPacket", kCom3, DeviceScript::failAfter(kPreamble + 700), 700,
                 "device error", kPreamble + 512 + 1},
        StopCase{"LptFailsInsideAPacket", kLpt1, DeviceScript::failAfter(kPreamble + 700), 700,
                 "device error", kPreamble + 512 + 1},
        StopCase{"FailsAtTheCrc", kCom3, DeviceScript::failAfter(kPreamble + kImageSize), 1300,
                 "device error", kPreamble + 512 + 1 + 276 + 1, 0, "the checksum and trailer"},
        StopCase{"FailsInTheTrailer", kCom3,
                 DeviceScript::failAfter(kPreamble + kImageSize + 2 + 5), 1300, "device error",
                 kPreamble + 512 + 1 + 276 + 2 + 6, 0, "the last 123 bytes of the trailer"},
        StopCase{"FailsAfterTheCrc", kCom3, DeviceScript::failAfter(kPreamble + kImageSize + 2),
                 1300, "device error", kPreamble + 512 + 1 + 276 + 2 + 1, 0, "the trailer"},
        // No write has completed since the open: given up without asking.
        StopCase{"FirstWriteStalls", kCom3, DeviceScript::stallAt(0, std::nullopt), 0, kStalled, 1},
        // The default answer is Stop; the write reports the 88 bytes that moved.
        StopCase{"OperatorStopsAStall", kCom3, DeviceScript::stallAt(kPreamble + 600, std::nullopt),
                 600, kStalled, kPreamble + 512 + 1, 1}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(DownloadTest, StallThatTheOperatorWaitsOutCompletes) {
  sim.addDevice(kCom3, DeviceScript::stallAt(kPreamble + 600, milliseconds(25000)));
  window.port = kCom3Port;
  sim.scriptedQuestions().answerNext(true);
  const Bytes image = randomImage(kImageSize);
  window.chosenFile = writeFile("fw.bin", image);

  downloadFirmware(window);

  EXPECT_EQ(sim.device(kCom3).received, firmwareStream(image));
  EXPECT_EQ(sim.scriptedQuestions().asked().size(), 1u);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.statusBar(), "1300 Bytes  CRC=" + crcText(modbusCrc(image)));
}

}  // namespace
}  // namespace vorn::download
