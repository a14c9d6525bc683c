// The window under a window manager on a private X server while the printer stalls (a FIFO whose
// reader takes nothing once its buffer is full): the main window keeps painting, the progress
// window stays transient for it, and its gauge stands at the bytes the printer took.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/StalledFifo.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XDisplay.h"

namespace {

using namespace std::chrono_literals;
using vorn::test::XDisplay;

constexpr std::size_t kImageSize = 204800;

std::string hexId(const std::string& decimal) {
  std::ostringstream hex;
  hex << "0x" << std::hex << std::stoul(decimal);
  return hex.str();
}

TEST(StallOnX, WindowPaintsAndTheGaugeShowsWhatThePrinterTook) {
  XDisplay x;
  const std::string problem = x.start(XDisplay::Manager::Openbox);
  ASSERT_TRUE(problem.empty()) << problem;
  vorn::test::TempDir folder;
  const std::string image = vorn::test::randomFile(folder, "image.bin", kImageSize);
  vorn::test::StalledFifo printer(folder, "lpt1.fifo");
  ASSERT_TRUE(printer.ready());

  vorn::test::ChildProcess program(
      {VORN_DOWNLOAD_EXE},
      {{"DISPLAY", x.name()}, {"QT_QPA_PLATFORM", "xcb"}, {"VORN_LPT1", printer.path()}},
      folder.path().string());
  const std::string mainWindow = x.window("VORN Razeveri");
  ASSERT_FALSE(mainWindow.empty()) << "the main window did not appear";
  ASSERT_TRUE(x.click(mainWindow, 240, 34));  // "Connection Port": LPT1, below USB
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(x.run({"xdotool", "key", "Down", "Return"}).code, 0);
  ASSERT_TRUE(x.click(mainWindow, 88, 27));  // "Download Firmware"
  const std::string dialog = x.window("^Open$");
  ASSERT_FALSE(dialog.empty()) << "no file dialog";
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(x.run({"xdotool", "windowfocus", "--sync", dialog}).code, 0);
  ASSERT_EQ(x.run({"xdotool", "type", "--delay", "20", image}).code, 0);
  ASSERT_EQ(x.run({"xdotool", "key", "Return"}).code, 0);
  const std::string progressWindow = x.window("^Progress$");
  ASSERT_FALSE(progressWindow.empty()) << "no progress window";
  std::this_thread::sleep_for(4s);  // well into the stall

  const std::string mainPicture = folder / "main.png";
  const std::string progressPicture = folder / "progress.png";
  ASSERT_TRUE(x.screenshot(mainWindow, mainPicture));
  ASSERT_TRUE(x.screenshot(progressWindow, progressPicture));
  const std::string transientFor = x.run({"xprop", "-id", progressWindow, "WM_TRANSIENT_FOR"}).out;
  program.signal(SIGKILL);
  program.wait(10s);

  // The first button and the status bar (the progress window, centred on the screen, covers the
  // middle), light grey as painted, not the black of a window that does not repaint.
  EXPECT_GT(x.mean(mainPicture, 0, 0, 176, 50), 0.6);
  EXPECT_GT(x.mean(mainPicture, 0, 210, 176, 15), 0.6);
  EXPECT_NE(transientFor.find(hexId(mainWindow)), std::string::npos) << transientFor;

  // What the printer took of the image: the capture after the header, where the image begins.
  const auto& capture = printer.taken();
  const auto file = vorn::test::fileBytes(image);
  const auto begins = std::search(capture.begin(), capture.end(), file.begin(), file.begin() + 64);
  ASSERT_NE(begins, capture.end());
  const auto taken = static_cast<double>(capture.end() - begins);
  ASSERT_GT(taken, 0);
  ASSERT_LT(taken, kImageSize);
  // The gauge's white share, along a row above its text; it stands one byte further than the count.
  const double filled = 1.0 - x.mean(progressPicture, 1, 5, 668, 1, "r");
  EXPECT_NEAR(filled, (taken + 1) / kImageSize, 0.005);
}

}  // namespace
