// The installed window on an X server without a window manager (Xvfb), clicked as an operator
// clicks, through the server: the first click on "Download True Type Font" opens the font dialog
// and it stays open; turning to the main window afterwards still closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

namespace {

using namespace std::chrono_literals;

class BareX : public testing::Test {
 protected:
  void SetUp() override {
    const std::string problem = x_.start(vorn::test::XDisplay::Manager::None);
    ASSERT_TRUE(problem.empty()) << problem;
    program_.emplace(std::vector<std::string>{VORN_DOWNLOAD_EXE},
                     vorn::test::Environment{{"DISPLAY", x_.name()}, {"QT_QPA_PLATFORM", "xcb"}},
                     programFolder_.path().string());
    mainWindow_ = x_.window("VORN Razeveri");
    ASSERT_FALSE(mainWindow_.empty()) << "the main window did not appear";
  }

  void TearDown() override {
    if (!program_) return;
    program_->signal(SIGTERM);
    program_->wait(10s);
  }

  bool dialogShown() {
    return x_.run({"xdotool", "search", "--onlyvisible", "--name", "^Select Font$"}).code == 0;
  }

  // Whether the dialog reaches `shown` within a few seconds.
  bool dialogBecomes(bool shown) {
    for (int waited = 0; waited < 50; ++waited) {
      if (dialogShown() == shown) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  vorn::test::XDisplay x_;
  vorn::test::TempDir programFolder_;
  std::optional<vorn::test::ChildProcess> program_;
  std::string mainWindow_;
};

TEST_F(BareX, FirstClickOpensTheFontDialogAndItStaysOpen) {
  ASSERT_TRUE(x_.click(mainWindow_, 88, 70));  // "Download True Type Font"
  ASSERT_TRUE(dialogBecomes(true));
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(dialogShown());

  // The dialog covers the main window; the focus goes there as a window manager would send it.
  ASSERT_EQ(x_.run({"xdotool", "windowfocus", mainWindow_}).code, 0);
  EXPECT_TRUE(dialogBecomes(false));
}

}  // namespace
