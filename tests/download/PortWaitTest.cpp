#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "download/BinaryFileDownload.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;
using std::chrono::milliseconds;

// A printer that takes 200 bytes a second: the first 1024-byte write waits on it for seconds.
// Meanwhile the window is kept alive again and again, and its gauge follows what the printer
// confirmed, never ahead of it, and so does the status bar.
TEST_F(DownloadTest, DuringAWaitTheWindowStaysAliveAndTheGaugeFollowsThePrinter) {
  sim.addDevice(kLpt1, sim::DeviceScript::acceptAtRate(200));
  const Bytes file = randomImage(3000);
  window.chosenFile = writeFile("raw.prn", file);
  downloadBinaryFile(window);

  EXPECT_EQ(sim.device(kLpt1).received, file);
  const auto& waits = window.progressView.waits;
  ASSERT_GT(waits.size(), 100u);  // 15 s of waiting, told every 50 ms at most
  EXPECT_GT(window.keepAlives, 100);
  for (std::size_t i = 1; i < waits.size(); ++i) {
    // What the printer took at 200 bytes a second, never more.
    EXPECT_LE(waits[i].confirmed, waits[i].waited.count() / 5 + 1) << i;
    if (waits[i].waited > waits[i - 1].waited) {
      EXPECT_GE(waits[i].confirmed, waits[i - 1].confirmed) << i;
    }
  }
  EXPECT_EQ(waits.front().confirmed, 10);  // 50 ms at 200 bytes a second

  // The status bar follows the gauge during the waits too, never backwards.
  const auto& texts = window.statusTexts;
  ASSERT_GT(texts.size(), 100u);
  EXPECT_EQ(texts.front(), "11 Bytes");  // the gauge stands one further
  for (std::size_t i = 1; i < texts.size(); ++i) {
    EXPECT_LE(std::stoi(texts[i - 1]), std::stoi(texts[i])) << i;
  }
  EXPECT_EQ(texts.back(), "3000 Bytes");  // at the gauge's maximum
}

}  // namespace
}  // namespace vorn::download
