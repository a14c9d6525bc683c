/*
 * Drives downloadFirmware against a simulated LPT1 printer and checks the bytes it receives, the
 * size of each write call, the status texts, the progress gauge and the window's close command.
 * The worked 1300-byte example sets the write pattern. The preamble and the first packet go one
 * byte per write, and each further full packet goes in one write. The image's tail, the CRC and
 * the trailer then go one byte per write again. Parameterised cases repeat that pattern across
 * image sizes. Separate tests cover a cancelled dialog, port and file failures, the size limit,
 * the unattended path with a given file, and a second call made while a transfer runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/FirmwareDownload.h"
#include "download/StatusText.h"
#include "download/TransferGuard.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

// Builds the "N Bytes" status texts for the given counts, in order, for comparison with the
// window's recorded status texts.
std::vector<std::string> expectedCounts(std::initializer_list<int> counts) {
  std::vector<std::string> texts;
  for (const int count : counts) texts.push_back(std::to_string(count) + " Bytes");
  return texts;
}

TEST_F(DownloadTest, WorkedExampleOf1300Bytes) {
  const Bytes image = randomImage(1300);
  window.chosenFile = writeFile("fw.bin", image);
  std::vector<bool> visibleDuringWrites;
  sim.onWrite = [&](const sim::WriteCall&) {
    visibleDuringWrites.push_back(window.progressView.visible);
  };

  downloadFirmware(window);

  EXPECT_EQ(window.dialogFilter, "*.bin (binary file)|*.bin|*.* |*.*");
  EXPECT_EQ(window.dialogFolder, "/opt/vorn/");
  EXPECT_EQ(sim.device(kLpt1).received, firmwareStream(image));
  // 1488 is 58 preamble bytes (20 CRs, the 36-byte header for a 4-digit size, 2 CRs) plus 1300
  // image bytes, 2 CRC bytes and 128 trailer bytes.
  EXPECT_EQ(sim.device(kLpt1).received.size(), 1488u);
  // 1300 splits as 512 + 512 + 276: the 58 preamble writes and the first packet's 512 bytes go
  // byte by byte, the second packet goes in one write, and the last 276 image bytes, 2 CRC bytes
  // and 128 trailer bytes go byte by byte.
  EXPECT_EQ(writeSizes(), runs({{58 + 512, 1}, {1, 512}, {276 + 2 + 128, 1}}));

  // One status after each whole packet, at 513 and 1025, then every count from 1026 to 1300, the
  // final count once more, and last the count with the CRC text.
  std::vector<std::string> statuses = expectedCounts({513, 1025});
  for (int count = 1026; count <= 1300; ++count)
    statuses.push_back(std::to_string(count) + " Bytes");
  statuses.push_back("1300 Bytes");
  const std::uint16_t modbus = modbusCrc(image);
  statuses.push_back("1300 Bytes  CRC=" + crcText(modbus));
  EXPECT_EQ(window.statusTexts, statuses);
  // The session keeps the plain count; the CRC appears only in the window's last status text.
  EXPECT_EQ(session.StatusText, "1300 Bytes");

  // The window shows from the first image byte to the end, and repaints after every step.
  EXPECT_FALSE(visibleDuringWrites[57]);
  // Index 58 is the first image byte, since writes 0 to 57 carry the 58 preamble bytes.
  EXPECT_TRUE(visibleDuringWrites[58]);
  EXPECT_FALSE(window.progressView.visible);
  EXPECT_EQ(window.progressView.shows, 1);
  EXPECT_EQ(window.progressView.foreColor, GaugeColor::Blue);
  EXPECT_EQ(window.progressView.range.maxValue(), 1300);
  EXPECT_EQ(window.progressView.range.progress(), 1300);
  // The expected pump count is 2 plus 276, the number of image bytes left after the second packet.
  EXPECT_EQ(window.messagePumps, 2 + 276);
  // The close command is disabled for the transfer and enabled again once it ends.
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.closePosts, 0);
}

// One image size with the write-call sizes it must produce and the status-bar text it must end on.
struct SizeCase {
  std::string name;
  Bytes image;
  std::vector<std::size_t> writeSizes;
  std::string lastStatus;
};

class FirmwareSizes : public DownloadTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FirmwareSizes, StreamWritePatternAndStatus) {
  const SizeCase& c = GetParam();
  // The stale text must be replaced, so the status bar ends on this run's count.
  session.StatusText = "99 Bytes";  // left over from an earlier download
  window.chosenFile = writeFile("fw.bin", c.image);

  downloadFirmware(window);

  EXPECT_EQ(sim.device(kLpt1).received, firmwareStream(c.image));
  EXPECT_EQ(writeSizes(), c.writeSizes);
  EXPECT_EQ(window.statusBar(), c.lastStatus);
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_TRUE(window.closeCommandEnabled());
}

// Preamble lengths: 20 CRs, 32 + digits header bytes, 2 CRs; then 2 CRC and 128 trailer bytes.
INSTANTIATE_TEST_SUITE_P(
    Firmware, FirmwareSizes,
    ::testing::Values(
        SizeCase{"Empty", {}, runs({{55 + 130, 1}}), "0 Bytes  CRC=FFFF"},
        SizeCase{"OneByte", {0x41}, runs({{55 + 1 + 130, 1}}), "1 Bytes  CRC=7F70"},
        SizeCase{"CrcBelow0x1000", {0x00, 0x04}, runs({{55 + 2 + 130, 1}}), "2 Bytes  CRC=73"},
        SizeCase{"OneShortOfAPacket", randomImage(511), runs({{57 + 511 + 130, 1}}),
                 "511 Bytes  CRC=" + crcText(modbusCrc(randomImage(511)))},
        SizeCase{"OnePacket", randomImage(512), runs({{57 + 512 + 130, 1}}),
                 "512 Bytes  CRC=" + crcText(modbusCrc(randomImage(512)))},
        SizeCase{"OnePacketAndOne", randomImage(513), runs({{57 + 513 + 130, 1}}),
                 "513 Bytes  CRC=" + crcText(modbusCrc(randomImage(513)))},
        SizeCase{"TwoPackets", randomImage(1024), runs({{58 + 512, 1}, {1, 512}, {130, 1}}),
                 "1024 Bytes  CRC=" + crcText(modbusCrc(randomImage(1024)))},
        SizeCase{"FivePacketsAndThree", randomImage(2563),
                 runs({{58 + 512, 1}, {4, 512}, {3 + 130, 1}}),
                 "2563 Bytes  CRC=" + crcText(modbusCrc(randomImage(2563)))}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(DownloadTest, SmallerPacketSizeChoice) {
  const Bytes image = randomImage(100);
  window.chosenFile = writeFile("fw.bin", image);

  downloadFirmware(window, 32);

  EXPECT_EQ(sim.device(kLpt1).received, firmwareStream(image));
  // 100 = 3 × 32 + 4: the first 32-byte packet goes byte by byte after the 57-byte preamble, the
  // next two packets in one write each, then the 4 tail bytes, the CRC and the trailer byte by
  // byte.
  EXPECT_EQ(writeSizes(), runs({{57 + 32, 1}, {2, 32}, {4 + 130, 1}}));
}

TEST_F(DownloadTest, PacketSizeOutsideTheBufferMeans512) {
  const Bytes image = randomImage(1100);
  window.chosenFile = writeFile("fw.bin", image);

  downloadFirmware(window, 0);

  EXPECT_EQ(sim.device(kLpt1).received, firmwareStream(image));
  // With packet size 0 the 512 default applies: 1100 = 512 + 512 + 76.
  EXPECT_EQ(writeSizes(), runs({{58 + 512, 1}, {1, 512}, {76 + 130, 1}}));
}

TEST_F(DownloadTest, CancelledDialogDoesNothing) {
  window.chosenFile.reset();
  downloadFirmware(window);
  // The dialog was shown once; cancelling it stops before any port opens and before the close
  // command is touched.
  EXPECT_EQ(window.dialogs, 1);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(window.statusTexts.empty());
  EXPECT_TRUE(window.closeCommandChanges.empty());
}

TEST_F(DownloadTest, PortThatDoesNotOpen) {
  window.chosenFile = writeFile("fw.bin", randomImage(10));
  // With no port chosen, the download ends with the message before any write, without showing the
  // gauge or touching the close command.
  window.port = std::nullopt;
  downloadFirmware(window);
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Open port failed"}));
  EXPECT_TRUE(sim.writes().empty());
  EXPECT_TRUE(window.closeCommandChanges.empty());
  EXPECT_EQ(window.progressView.shows, 0);
}

TEST_F(DownloadTest, UnreadableFileAfterThePortOpened) {
  window.chosenFile = missingFile();
  downloadFirmware(window);
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Cannot open file " + missingFile()}));
  // The port opened before the file was tried, and it is closed again; the close command still
  // goes off and back on.
  ASSERT_EQ(sim.opens().size(), 1u);
  EXPECT_TRUE(sim.opens()[0].succeeded);
  EXPECT_TRUE(sim.writes().empty());
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
}

TEST_F(DownloadTest, ImageOf2GiBIsRefusedBeforeThePortOpens) {
  const std::string path = writeFile("huge.bin", {});
  // 2^31 bytes, one more than the largest 32-bit signed value.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 31);  // sparse: no disk space used
  window.chosenFile = path;
  downloadFirmware(window);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].find("too large"), std::string::npos);
  EXPECT_NE(window.messages[0].find(path), std::string::npos);
  // The size is checked before the port opens, so nothing is opened or disabled.
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(window.closeCommandChanges.empty());
}

// The unattended download: the file is given, no dialog shows, and the window is asked to close
// once the file went whole.
TEST_F(DownloadTest, UnattendedFileSkipsTheDialogAndClosesAfterwards) {
  const Bytes givenImage = randomImage(700, 1);
  const Bytes dialogImage = randomImage(300, 2);
  window.chosenFile = writeFile("dialog.bin", dialogImage);

  // The given file takes the place of window.chosenFile: no dialog, the given image is what
  // arrives, and one close request is posted.
  downloadFirmware(window, kDefaultFirmwarePacketSize, writeFile("given.bin", givenImage));
  EXPECT_EQ(window.dialogs, 0);
  EXPECT_EQ(window.closePosts, 1);
  EXPECT_EQ(sim.device(kLpt1).received, firmwareStream(givenImage));

  // A later call without a given file shows the dialog again and posts no further close.
  downloadFirmware(window);
  EXPECT_EQ(window.dialogs, 1);
  EXPECT_EQ(window.closePosts, 1);
}

TEST_F(DownloadTest, UnattendedFailuresLeaveTheWindowOpen) {
  downloadFirmware(window, kDefaultFirmwarePacketSize, missingFile());
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Cannot open file " + missingFile()}));

  window.port = std::nullopt;
  downloadFirmware(window, kDefaultFirmwarePacketSize, writeFile("fw.bin", randomImage(10)));
  EXPECT_EQ(window.messages.back(), "Open port failed");

  // An empty given path adds no message, shows no dialog and writes nothing.
  downloadFirmware(window, kDefaultFirmwarePacketSize, "");
  EXPECT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.dialogs, 0);
  EXPECT_TRUE(sim.writes().empty());
  // None of the three failed unattended calls asked the window to close.
  EXPECT_EQ(window.closePosts, 0);
}

TEST_F(DownloadTest, SecondTransferIsRefusedWhileOneRuns) {
  const Bytes first = randomImage(1300, 1);
  window.chosenFile = writeFile("first.bin", first);
  int pumps = 0;
  bool busySeen = false;
  // Re-enters downloadFirmware from inside the first transfer's message pump, once only, with
  // another file chosen.
  window.onProcessMessages = [&] {
    if (++pumps != 1) return;
    busySeen = session.transferRunning;
    window.chosenFile = writeFile("second.bin", randomImage(50, 2));
    downloadFirmware(window);
  };

  downloadFirmware(window);

  EXPECT_TRUE(busySeen);
  // The nested call was refused before its dialog and before opening a port, and the first image
  // still arrived whole.
  EXPECT_EQ(window.dialogs, 1);
  EXPECT_EQ(sim.opens().size(), 1u);
  EXPECT_EQ(sim.device(kLpt1).received, firmwareStream(first));
  // The running flag is cleared when the transfer ends.
  EXPECT_FALSE(session.transferRunning);

  // Once the first one ended, the next one runs.
  window.onProcessMessages = nullptr;
  // chosenFile still names second.bin from the callback; this call runs and opens the port a
  // second time.
  downloadFirmware(window);
  EXPECT_EQ(sim.opens().size(), 2u);
}

}  // namespace
}  // namespace vorn::download
