/*
 * Checks downloadDlFirmware against the simulated LPT1 port. An accepted image goes out as two CR
 * runs, a header, 512-byte packets, a byte-by-byte tail, the checksum and the trailer, matching
 * dlModeStream byte for byte. The countdown gauge then starts on a one-second timer. Refusals
 * cover an image over 262144 bytes, a missing file and an unavailable port, and a cancelled dialog
 * does nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "download/DlModeDownload.h"
#include "download/StatusText.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;
using std::chrono::milliseconds;

// 5 CRs, 20 CRs and the header in one write each; packets of 512; the tail byte by byte; the
// checksum and the trailer in one write each.
std::vector<std::size_t> dlModeWrites(std::size_t size) {
  // The header is 35 characters plus the digits of the size. For 1000 the writes are 5, 20 and 39
  // bytes, one 512-byte packet, 488 single bytes, then 2 and 128.
  const std::size_t header = 35 + std::to_string(size).size();
  return runs({{1, 5}, {1, 20}, {1, header}, {size / 512, 512}, {size % 512, 1}, {1, 2}, {1, 128}});
}

TEST_F(DownloadTest, DlModeWorkedExampleOf1000Bytes) {
  const Bytes image = randomImage(1000);
  window.chosenFile = writeFile("loader.img", image);
  std::vector<std::int64_t> writeTimes;
  std::vector<bool> visibleAtWrites;
  sim.onWrite = [&](const sim::WriteCall& call) {
    writeTimes.push_back(call.atMs);
    visibleAtWrites.push_back(window.progressView.visible);
  };

  downloadDlFirmware(window);

  EXPECT_EQ(window.dialogFilter, "*.* |*.*|");
  EXPECT_EQ(window.dialogFolder, "/opt/vorn/");
  EXPECT_EQ(sim.device(kLpt1).received, dlModeStream(image));
  EXPECT_EQ(writeSizes(), dlModeWrites(1000));
  EXPECT_EQ(writeTimes[1] - writeTimes[0], 50);  // the pause after the first five CRs
  // The progress gauge is already shown when the 20 CRs go out.
  EXPECT_TRUE(visibleAtWrites[1]);

  // After the 512-byte packet the text reads 513, then each tail byte adds one up to 1000, and the
  // final total of 1000 is set once more.
  std::vector<std::string> counts{"513 Bytes"};
  for (int count = 514; count <= 1000; ++count) counts.push_back(std::to_string(count) + " Bytes");
  counts.push_back("1000 Bytes");
  EXPECT_EQ(window.statusTexts, counts);
  EXPECT_EQ(session.StatusText, "1000 Bytes");

  // The countdown follows: red, 0 of 5, shown, and the window's timer at one second.
  EXPECT_TRUE(window.progressView.visible);
  EXPECT_EQ(window.progressView.foreColor, GaugeColor::Red);
  EXPECT_EQ(window.progressView.range.progress(), 0);
  EXPECT_EQ(window.progressView.range.maxValue(), 5);
  EXPECT_EQ(window.timerIntervals, std::vector<milliseconds>{milliseconds(1000)});
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_TRUE(window.messages.empty());
}

class DlModeSizes : public DownloadTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DlModeSizes, StreamAndWritePattern) {
  const std::size_t size = GetParam();
  const Bytes image = randomImage(size);
  window.chosenFile = writeFile("loader.img", image);

  downloadDlFirmware(window);

  EXPECT_EQ(sim.device(kLpt1).received, dlModeStream(image));
  EXPECT_EQ(writeSizes(), dlModeWrites(size));
  EXPECT_EQ(window.statusBar(), std::to_string(size) + " Bytes");
  EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(DlMode, DlModeSizes, ::testing::Values(0, 1, 511, 512, 513, 1024, 262144));

TEST_F(DownloadTest, DlModeEmptyFileSendsTheEmptyChecksum) {
  window.chosenFile = writeFile("empty.img", {});

  downloadDlFirmware(window);

  const Bytes& received = sim.device(kLpt1).received;
  const std::string header = "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,0\r";
  // 25 CRs, the header with size 0, two checksum bytes and the 128-byte trailer; the checksum of
  // no data is 0xFF 0xFF.
  ASSERT_EQ(received.size(), 25 + header.size() + 2 + 128);
  EXPECT_EQ(received[25 + header.size()], 0xFF);
  EXPECT_EQ(received[25 + header.size() + 1], 0xFF);
}

// Refusals: nothing is opened or sent, and the operator is told why.
struct DlModeRefusal {
  std::string name;
  std::optional<std::size_t> fileSize;  // empty: the file does not exist
  bool printerPresent;
  std::vector<std::string> messages;
  // Whether the port gets opened: the size check comes first, so only the port-failure case
  // reaches an open.
  bool opened;
};

class DlModeRefusals : public DownloadTest, public ::testing::WithParamInterface<DlModeRefusal> {};

TEST_P(DlModeRefusals, NothingIsSent) {
  const DlModeRefusal& c = GetParam();
  window.chosenFile =
      c.fileSize ? writeFile("loader.img", Bytes(*c.fileSize, 0x55)) : missingFile();
  if (!c.printerPresent) sim.device(kLpt1).script.openError = platform::IoError::NotFound;

  downloadDlFirmware(window);

  std::vector<std::string> expected = c.messages;
  // A missing file's path is known only inside the fixture, so its message is built here rather
  // than in the case table.
  if (!c.fileSize) expected = {"Cannot open file " + missingFile()};
  EXPECT_EQ(window.messages, expected);
  EXPECT_EQ(sim.opens().size(), c.opened ? 1u : 0u);
  EXPECT_TRUE(sim.writes().empty());
  // The close command must end enabled whether or not it was ever disabled.
  EXPECT_TRUE(window.closeCommandEnabled());
}

void PrintTo(const DlModeRefusal& refusal, std::ostream* out) {
  *out << refusal.name;
}

// 262145 is one byte over 256 KiB; the unavailable port is scripted as not found.
INSTANTIATE_TEST_SUITE_P(
    DlMode, DlModeRefusals,
    ::testing::Values(
        DlModeRefusal{
            "OneByteOverTheLimit", 262145, true, {"DL MODE SHOW LESS THEN 256KByte"}, false},
        DlModeRefusal{"MissingFile", std::nullopt, true, {}, false},
        DlModeRefusal{"PortUnavailable", 1000, false, {"Can't open port"}, true}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(DownloadTest, DlModeCancelledDialogDoesNothing) {
  // No chosen file stands for a cancelled dialog: the dialog opens once and nothing else happens.
  window.chosenFile.reset();
  downloadDlFirmware(window);
  EXPECT_EQ(window.dialogs, 1);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(window.messages.empty());
  EXPECT_TRUE(window.closeCommandChanges.empty());
}

}  // namespace
}  // namespace vorn::download
