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

namespace {

using namespace std::chrono_literals;

class BareX : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      ASSERT_EQ(run({"sh", "-c", std::string("command -v ") + tool}).code, 0)
          << tool << " is missing: scripts/setup.sh test installs it";
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp",
                                             "-screen", "0", "1024x768x24"},
                    vorn::test::Environment{}, serverFolder_.path().string());
    for (int waited = 0; server_->out().find('\n') == std::string::npos && waited < 100; ++waited)
      std::this_thread::sleep_for(50ms);
    const std::string number = server_->out();
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number.substr(0, number.find('\n'));
    program_.emplace(std::vector<std::string>{VORN_DOWNLOAD_EXE},
                     vorn::test::Environment{{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}},
                     programFolder_.path().string());
    const vorn::test::ChildRun found = run({"timeout", "20", "xdotool", "search", "--sync",
                                            "--onlyvisible", "--name", "VORN Razeveri"});
    ASSERT_EQ(found.code, 0) << "the main window did not appear";
    mainWindow_ = found.out.substr(0, found.out.find('\n'));
  }

  void TearDown() override {
    for (auto* child : {&program_, &server_}) {
      if (!*child) continue;
      (*child)->signal(SIGTERM);
      (*child)->wait(10s);
    }
  }

  vorn::test::ChildRun run(std::vector<std::string> command) {
    return vorn::test::runChild(std::move(command), toolFolder_.path().string(),
                                {{"DISPLAY", display_}});
  }

  // A click through the server at (x, y) of the main window's client area.
  void clickMainWindow(int x, int y) {
    ASSERT_EQ(run({"xdotool", "mousemove", "--window", mainWindow_, std::to_string(x),
                   std::to_string(y), "click", "1"})
                  .code,
              0);
  }

  bool dialogShown() {
    return run({"xdotool", "search", "--onlyvisible", "--name", "^Select Font$"}).code == 0;
  }

  // Whether the dialog reaches `shown` within a few seconds.
  bool dialogBecomes(bool shown) {
    for (int waited = 0; waited < 50; ++waited) {
      if (dialogShown() == shown) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  vorn::test::TempDir serverFolder_, programFolder_, toolFolder_;
  std::optional<vorn::test::ChildProcess> server_, program_;
  std::string display_;
  std::string mainWindow_;
};

TEST_F(BareX, FirstClickOpensTheFontDialogAndItStaysOpen) {
  clickMainWindow(88, 70);  // "Download True Type Font"
  ASSERT_TRUE(dialogBecomes(true));
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(dialogShown());

  // The dialog covers the main window; the focus goes there as a window manager would send it.
  ASSERT_EQ(run({"xdotool", "windowfocus", mainWindow_}).code, 0);
  EXPECT_TRUE(dialogBecomes(false));
}

}  // namespace
