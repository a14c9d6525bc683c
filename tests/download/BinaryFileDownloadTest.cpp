/*
 * Checks downloadBinaryFile against the simulated LPT1 port. The chosen file must arrive unchanged
 * in 1024-byte packets followed by a byte-by-byte tail, with the byte count in the status bar and
 * the close command disabled and then restored. The operator's "ok" comes before any write, a port
 * failure is reported before the file is touched, and an unreadable file closes the port again and
 * says why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "download/BinaryFileDownload.h"
#include "download/StatusText.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

TEST_F(DownloadTest, BinaryWorkedExampleOf3000Bytes) {
  const Bytes file = randomImage(3000);
  window.chosenFile = writeFile("raw.prn", file);
  // Start values the handler must overwrite when the confirmation appears; 99 can't match the
  // expected zero writes.
  std::size_t writesBeforeOk = 99;
  bool progressShownAtOk = true;
  window.onMessage = [&](const std::string&) {
    writesBeforeOk = sim.writes().size();
    progressShownAtOk = window.progressView.visible;
  };

  downloadBinaryFile(window);

  EXPECT_EQ(window.dialogFilter, "*.* |*.*");
  EXPECT_EQ(window.messages, std::vector<std::string>{"ok"});
  EXPECT_EQ(writesBeforeOk, 0u);
  EXPECT_FALSE(progressShownAtOk);
  EXPECT_EQ(sim.device(kLpt1).received, file);
  // 3000 = 2 × 1024 + 952: two full packets, then the remaining 952 bytes one write each.
  EXPECT_EQ(writeSizes(), runs({{2, 1024}, {952, 1}}));
  ASSERT_GE(window.statusTexts.size(), 2u);
  // The status text after the first packet reads 1025 and after the second 2049, while the final
  // text is the exact 3000.
  EXPECT_EQ(window.statusTexts[0], "1025 Bytes");
  EXPECT_EQ(window.statusTexts[1], "2049 Bytes");
  EXPECT_EQ(window.statusBar(), "3000 Bytes");
  EXPECT_EQ(window.progressView.range.maxValue(), 3000);
  EXPECT_FALSE(window.progressView.visible);
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  // The window handles its messages after each packet and after each count.
  EXPECT_EQ(window.messagePumps, 2 * 2 + 952);
}

class BinarySizes : public DownloadTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BinarySizes, FileGoesOutUnchanged) {
  const std::size_t size = GetParam();
  const Bytes file = randomImage(size);
  window.chosenFile = writeFile("raw.prn", file);

  downloadBinaryFile(window);

  EXPECT_EQ(sim.device(kLpt1).received, file);
  // The sizes straddle the 1024-byte packet boundary, plus one large file; the expected write
  // pattern comes from packetRuns for each size.
  EXPECT_EQ(writeSizes(), runs(packetRuns(size, 1024)));
  EXPECT_EQ(window.statusBar(), std::to_string(size) + " Bytes");
  EXPECT_EQ(window.messages, std::vector<std::string>{"ok"});
}

// No size limit here: 300 KiB goes like any other file.
INSTANTIATE_TEST_SUITE_P(Binary, BinarySizes,
                         ::testing::Values(0, 1, 1023, 1024, 1025, 300 * 1024));

TEST_F(DownloadTest, BinaryPortUnavailableReadsNothingAndAsksNothing) {
  window.chosenFile = missingFile();  // would fail if it were read
  sim.device(kLpt1).script.openError = platform::IoError::Busy;

  downloadBinaryFile(window);

  // The port is opened before the file is read, so the busy port is the only failure reported and
  // the close command is never disabled.
  EXPECT_EQ(window.messages, std::vector<std::string>{"Open port failed"});
  EXPECT_EQ(window.failureCauses, std::vector<std::string>{"device busy: LPT1 is LPT1"});
  EXPECT_TRUE(sim.writes().empty());
  EXPECT_TRUE(window.closeCommandChanges.empty());
}

TEST_F(DownloadTest, BinaryUnreadableFileClosesThePortAndGivesCloseBack) {
  window.chosenFile = missingFile();

  downloadBinaryFile(window);

  EXPECT_EQ(window.messages, std::vector<std::string>{"Cannot open file " + missingFile()});
  // The port is opened once before the file read fails, and the handle count back at 0 shows it
  // was closed again.
  EXPECT_EQ(sim.opens().size(), 1u);
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_TRUE(sim.writes().empty());
  EXPECT_EQ(window.closeCommandChanges, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace vorn::download

namespace vorn::download {
namespace {

using namespace testing_support;

// The second line of "Cannot open file" says why; the port is closed again either way.
TEST_F(DownloadTest, UnreadableFileSaysWhy) {
  // Appending .d to a fresh file's path gives a name that doesn't exist yet, so create_directory
  // makes a folder there.
  const std::string folder = writeFile("x", {}) + ".d";
  std::filesystem::create_directory(folder);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {missingFile(), "no such file"},
      {folder, "it is a folder"},
  };
  for (const auto& [path, why] : cases) {
    SCOPED_TRACE(path);
    // Messages and causes are cleared for each case so each pass checks only its own output;
    // writes are checked once, after both.
    window.messages.clear();
    window.failureCauses.clear();
    window.chosenFile = path;
    downloadBinaryFile(window);
    EXPECT_EQ(window.messages, std::vector<std::string>{"Cannot open file " + path});
    EXPECT_EQ(window.failureCauses, std::vector<std::string>{why});
    EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  }
  EXPECT_TRUE(sim.writes().empty());
}

}  // namespace
}  // namespace vorn::download
