/*
 * Tests repeatFirmwareDownload, which sends the chosen firmware file pass after pass until a pass
 * fails. A caption callback records each caption and, on a chosen one, scripts the LPT1 device so
 * its next open fails. The tests then check the captions seen and the single message that ends the
 * loop. They also check the streams the printer received, back to back, and the write sizes,
 * pauses and gauge uses across passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/FirmwareRepeat.h"
#include "platform/IoError.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

class FirmwareRepeatTest : public DownloadTest {
 protected:
  // Records the captions; from the given caption on, the port no longer opens.
  std::function<void(const std::string&)> captionsUntilPortGoneAt(const std::string& last) {
    // The lambda captures this, so captions and sim are the fixture's own; the open error takes
    // effect at the next port open.
    return [this, last](const std::string& caption) {
      captions.push_back(caption);
      if (caption == last) sim.device(kLpt1).script.openError = platform::IoError::NotFound;
    };
  }

  std::vector<std::string> captions;
};

TEST_F(FirmwareRepeatTest, SendsTheFileOnEveryPassUntilThePortFails) {
  const Bytes first = randomImage(150, 1);
  const Bytes second = randomImage(64, 2);
  const std::string path = writeFile("fw.bin", first);
  window.chosenFile = path;
  // The file changes between passes and goes in its new form.
  sim.onWrite = [&](const sim::WriteCall&) {
    // Fires on the write that completes the first stream (337 bytes: 57 + 150 + 130) and replaces
    // the file for the next pass.
    if (sim.device(kLpt1).received.size() == firmwareStream(first).size())
      writeFile("fw.bin", second);
  };

  repeatFirmwareDownload(window, captionsUntilPortGoneAt("Continue 4"));

  // Three captions but two streams: after "Continue 4" the port is gone, and that pass ends the
  // loop with one message.
  EXPECT_EQ(captions, (std::vector<std::string>{"Continue 2", "Continue 3", "Continue 4"}));
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Open port failed"}));
  Bytes expected = firmwareStream(first);
  const Bytes secondStream = firmwareStream(second);
  expected.insert(expected.end(), secondStream.begin(), secondStream.end());
  EXPECT_EQ(sim.device(kLpt1).received, expected);

  // Header and CRs one byte per write; every packet of 64, the first too, in one write.
  const std::size_t preamble = 57;
  // 150 = 2 × 64 + 22, and the 64-byte image has a 2-digit size, so its preamble is 56.
  std::vector<std::size_t> sizes = runs({{preamble, 1}, {2, 64}, {22 + 130, 1}});
  const std::vector<std::size_t> secondSizes = runs({{56, 1}, {1, 64}, {130, 1}});
  sizes.insert(sizes.end(), secondSizes.begin(), secondSizes.end());
  EXPECT_EQ(writeSizes(), sizes);

  // A 50 ms pause before each header and 3 s after each pass, in platform time.
  EXPECT_EQ(sim.totalSleptMs(), 2 * (50 + 3000));
  EXPECT_TRUE(window.closeCommandChanges.empty());
  // The status bar keeps the last pass's count, without CRC text.
  EXPECT_EQ(window.statusBar(), "64 Bytes");
  EXPECT_EQ(window.messagePumps, 2 * (24 + 1));
  EXPECT_FALSE(window.progressView.visible);
  EXPECT_EQ(window.progressView.shows, 2);
  EXPECT_EQ(window.closePosts, 0);
}

TEST_F(FirmwareRepeatTest, CancelledDialogDoesNothing) {
  window.chosenFile.reset();
  repeatFirmwareDownload(window, captionsUntilPortGoneAt("Continue 2"));
  EXPECT_TRUE(captions.empty());
  EXPECT_TRUE(sim.opens().empty());
}

TEST_F(FirmwareRepeatTest, LostDataEndsThePasses) {
  // Re-adds LPT1 with a script that fails after 157 bytes: the 57-byte preamble of a 300-byte
  // image plus 100 image bytes.
  sim.addDevice(kLpt1, sim::DeviceScript::failAfter(57 + 100));
  window.chosenFile = writeFile("fw.bin", randomImage(300));

  repeatFirmwareDownload(window, captionsUntilPortGoneAt("Continue 9"));

  // The failed pass ends the loop at once; the open error set at "Continue 9" is never reached.
  EXPECT_EQ(captions, (std::vector<std::string>{"Continue 2"}));
  EXPECT_EQ(window.messages,
            (std::vector<std::string>{
                "Download stopped (device error): 100 of 300 bytes of the file were sent."}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
  EXPECT_FALSE(window.progressView.visible);
}

TEST_F(FirmwareRepeatTest, FileGoneOnALaterPass) {
  const std::string path = writeFile("fw.bin", randomImage(10));
  window.chosenFile = path;
  // Every write removes the file; the pass in progress still completes, but the next one cannot
  // open it.
  sim.onWrite = [&](const sim::WriteCall&) { std::filesystem::remove(path); };

  repeatFirmwareDownload(window, captionsUntilPortGoneAt("Continue 9"));

  EXPECT_EQ(captions, (std::vector<std::string>{"Continue 2", "Continue 3"}));
  EXPECT_EQ(window.messages, (std::vector<std::string>{"Cannot open file " + path}));
  EXPECT_EQ(sim.device(kLpt1).openHandles, 0);
}

}  // namespace
}  // namespace vorn::download
