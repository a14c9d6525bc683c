// The cross-built window, vorn-download.exe, run under Wine as an operator or a script runs it on
// Windows: unattended it sends what the Linux `vorn` sends and tells a failure in one line; on a
// private X server its window opens with its caption, and "Initialize the Printer" sends its
// command into the pseudo-terminal that the prefix's COM1 stands for.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Pty.h"
#include "tests/support/StreamAssertion.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"
#include "tests/wine/WinePrefix.h"

namespace vorn::wine {
namespace {

using namespace std::chrono_literals;
using vorn::test::Bytes;
using vorn::test::ChildProcess;
using vorn::test::fileBytes;
using vorn::test::TempDir;

// The lines in which the program tells the operator something.
std::vector<std::string> toldLines(const std::string& err) {
  std::vector<std::string> told;
  const std::regex line("vorn-download: [^\r\n]*");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator();
       ++it)
    told.push_back(it->str());
  return told;
}

class WindowExeUnderWine : public testing::Test {
 protected:
  void SetUp() override {
    setup_ = wineSetup("VORN_WINDOWS_WINDOW_EXE");
    if (!setup_) GTEST_SKIP() << "no Windows window built: run scripts/test-windows.sh";
  }

  // Wine passes on no variable whose name begins with QT_, so the platform is set inside it: the
  // offscreen one, where nobody could answer a message box, so that a failure is told as a line.
  ChildProcess startUnattended(const std::string& image, const std::string& port) {
    return ChildProcess({"wine", "cmd", "/c", "set", "QT_QPA_PLATFORM=offscreen&&",
                         windowsPath(setup_->exe), windowsPath(image), port},
                        {}, folder.path().string());
  }

  // What the Linux `vorn` writes for the same firmware download into a capture file.
  Bytes linuxFirmwareStream(const std::string& image) {
    const std::string capture = vorn::test::emptyFile(folder, "linux.bin");
    const auto run = vorn::test::runChild({VORN_EXE, "firmware", image, "--to", capture, "--quiet"},
                                          folder.path().string());
    EXPECT_EQ(run.code, 0) << run.err;
    return fileBytes(capture);
  }

  TempDir folder;
  std::optional<WineSetup> setup_;
};

TEST_F(WindowExeUnderWine, UnattendedFirmwareOnLpt1SendsWhatLinuxSends) {
  const std::string image = vorn::test::randomFile(folder, "image.bin", 70000);
  const Bytes expected = linuxFirmwareStream(image);
  ASSERT_FALSE(expected.empty());
  const std::string capture = vorn::test::emptyFile(folder, "lpt1.capture");
  PortLink lpt1(setup_->ports, "lpt1.link", capture);
  ASSERT_TRUE(lpt1.valid());

  ChildProcess program = startUnattended(image, "LPT1");
  ASSERT_EQ(program.wait(60s), 0) << program.err();
  EXPECT_STREAM_EQ(expected, fileBytes(capture));
}

TEST_F(WindowExeUnderWine, UnattendedFailureExitsOneWithItsLine) {
  const std::string image = vorn::test::randomFile(folder, "image.bin", 1000);
  const std::string missing = folder / "no-such.bin";
  const struct {
    const char* name;
    std::string image;
    std::string port;
    std::string expected;
  } rows[] = {
      {"file missing", missing, "LPT1", "vorn-download: Cannot open file " + windowsPath(missing)},
      {"port unknown", image, "LPT2",
       "vorn-download: Open port failed (\"LPT2\" is not one of the connection ports)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ChildProcess program = startUnattended(row.image, row.port);
    ASSERT_EQ(program.wait(60s), 1) << program.err();
    const std::vector<std::string> told = toldLines(program.err());
    ASSERT_EQ(told.size(), 1u) << program.err();
    EXPECT_TRUE(told.front().starts_with(row.expected)) << told.front();
  }
}

// Wine's desktop process shows every window of its server on the X display it was started
// with, or on none; the server is made anew so that the window's own start brings the desktop
// up on `display`. A kept server (scripts/test.sh) is brought back, as it was, by `restore`.
void restartWineServer(const std::string& folder, bool restore) {
  for (const char* option : {"-k", "-w"}) vorn::test::runChild({"wineserver", option}, folder);
  if (!restore || std::getenv("VORN_WINE_SERVER_KEPT") == nullptr) return;
  vorn::test::runChild({"wineserver", "-p"}, folder);
  vorn::test::runChild({"wine", "cmd", "/c", "exit"}, folder);
}

// A private X server, with the window on it under Wine's own platform (as on Windows), and
// clicks sent through the server as an operator clicks. Without a window manager the X window
// is the client area, so the form's coordinates are the X window's.
class WindowOnXUnderWine : public WindowExeUnderWine {
 protected:
  void SetUp() override {
    WindowExeUnderWine::SetUp();
    if (IsSkipped()) return;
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
    restartWineServer(toolFolder_.path().string(), false);
  }

  void TearDown() override {
    if (program_) {
      program_->signal(SIGTERM);
      program_->wait(10s);
    }
    if (server_) {
      server_->signal(SIGTERM);
      server_->wait(10s);
      restartWineServer(toolFolder_.path().string(), true);
    }
  }

  // The window, started with no arguments; its X window once it is shown.
  std::string startWindow() {
    program_.emplace(std::vector<std::string>{"wine", setup_->exe},
                     vorn::test::Environment{{"DISPLAY", display_}}, folder.path().string());
    const vorn::test::ChildRun found = run({"timeout", "60", "xdotool", "search", "--sync",
                                            "--onlyvisible", "--name", "^VORN Razeveri"});
    EXPECT_EQ(found.code, 0) << "the main window did not appear: " << program_->err();
    return found.out.substr(0, found.out.find('\n'));
  }

  vorn::test::ChildRun run(std::vector<std::string> command) {
    return vorn::test::runChild(std::move(command), toolFolder_.path().string(),
                                {{"DISPLAY", display_}});
  }

  // A click through the server at (x, y) of the window's client area, then keys to it.
  void clickThenKeys(const std::string& window, int x, int y, std::vector<std::string> keys = {}) {
    std::vector<std::string> command{"xdotool",         "mousemove",       "--window", window,
                                     std::to_string(x), std::to_string(y), "click",    "1"};
    if (!keys.empty()) command.insert(command.end(), {"key", "--delay", "100"});
    command.insert(command.end(), keys.begin(), keys.end());
    ASSERT_EQ(run(command).code, 0);
  }

  TempDir serverFolder_, toolFolder_;
  std::optional<ChildProcess> server_, program_;
  std::string display_;
};

TEST_F(WindowOnXUnderWine, InitializeThePrinterWritesToCom1) {
  vorn::test::Pty pty;
  ASSERT_TRUE(pty.opened());
  PortLink com1(setup_->ports, "com1.link", pty.slavePath());
  ASSERT_TRUE(com1.valid());
  const std::string window = startWindow();
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(run({"xdotool", "getwindowname", window}).out, "VORN Razeveri Vura  1.7.0.0z\n");
  // The form's 400 x 260 less its frame and caption, as on Linux.
  const std::string geometry = run({"xdotool", "getwindowgeometry", "--shell", window}).out;
  EXPECT_NE(geometry.find("WIDTH=392\nHEIGHT=230\n"), std::string::npos) << geometry;

  // The port list starts at USB; two steps down is COM1.
  clickThenKeys(window, 240, 34, {"Down", "Down"});
  clickThenKeys(window, 88, 112);  // "Initialize the Printer"

  EXPECT_STREAM_EQ((Bytes{'^', 'Z', '\r', '\n'}), pty.read(4, 10s));
  EXPECT_STREAM_EQ(Bytes(), pty.read(1, 500ms));
}

}  // namespace
}  // namespace vorn::wine
