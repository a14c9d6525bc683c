#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Pty.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/ReaderThread.h"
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
using vorn::test::Pty;
using vorn::test::ReaderThread;
using vorn::test::TempDir;

using vorn::test::randomFile;

// Under Wine the last bytes may reach the far end a moment after the program ended.
constexpr auto kSettled = 300ms;

// The stop message names the cause and a count, and the count is what reached the line, the
// first bytes of the file.
void expectStopWithTheCountTheLineTook(const std::string& err, const std::string& cause, Pty& pty,
                                       const std::string& image) {
  std::smatch told;
  const std::regex message("Download stopped \\(" + cause + "\\): (\\d+) of 1048576 bytes");
  ASSERT_TRUE(std::regex_search(err, told, message)) << err.substr(0, 2000);
  const Bytes received = pty.read(1 << 20, 2s);
  EXPECT_EQ(std::to_string(received.size()), told[1].str());
  EXPECT_STREAM_EQ(vorn::test::firstBytes(fileBytes(image), received.size()), received);
}

class VornExeUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    setup_ = wineSetup("VORN_WINDOWS_EXE");
    if (!setup_) GTEST_SKIP() << "no Windows build: run scripts/test-windows.sh";
  }

  // What the Linux `vorn` writes for the subcommand into a capture file.
  Bytes linuxStream(std::vector<std::string> arguments) {
    const std::string capture = vorn::test::emptyFile(folder, "linux.bin");
    arguments.insert(arguments.begin(), VORN_EXE);
    arguments.insert(arguments.end(), {"--to", capture, "--quiet"});
    const auto run = vorn::test::runChild(arguments, folder.path().string());
    EXPECT_EQ(run.code, 0) << run.err;
    return fileBytes(capture);
  }

  // vorn.exe under Wine with the arguments; file names are given as Unix paths and translated.
  std::vector<std::string> windowsCommand(std::vector<std::string> arguments) {
    for (std::string& argument : arguments) {
      if (!argument.empty() && argument.front() == '/') argument = windowsPath(argument);
    }
    arguments.insert(arguments.begin(), {"wine", setup_->exe});
    return arguments;
  }

  TempDir folder;
  std::optional<WineSetup> setup_;
};

struct Subcommand {
  const char* name;
  std::vector<std::string> arguments;  // "IMAGE" stands for the test's file
};

std::vector<Subcommand> subcommands() {
  return {{"firmware", {"firmware", "IMAGE", "--packet-size", "256"}},
          {"dl-firmware", {"dl-firmware", "IMAGE"}},
          {"binary", {"binary", "IMAGE"}},
          {"table", {"table", "IMAGE", "--slot", "tb"}},
          {"init", {"command", "init"}},
          {"channel", {"command", "channel", "49"}},
          {"send", {"command", "send", "LINE ONE", "LINE TWO"}}};
}

std::vector<std::string> withImage(std::vector<std::string> arguments, const std::string& image) {
  for (std::string& argument : arguments) {
    if (argument == "IMAGE") argument = image;
  }
  return arguments;
}

TEST_F(VornExeUnderWine, Lpt1OnAFifoReceivesWhatLinuxSends) {
  const std::string image = randomFile(folder, "image.bin", 70000);
  for (const Subcommand& subcommand : subcommands()) {
    SCOPED_TRACE(subcommand.name);
    const auto arguments = withImage(subcommand.arguments, image);
    const Bytes expected = linuxStream(arguments);
    ASSERT_FALSE(expected.empty());

    const std::string fifo = folder / "lpt1.fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    PortLink lpt1(setup_->ports, "lpt1.link", fifo);
    ASSERT_TRUE(lpt1.valid());
    ReaderThread printer(reader);
    auto command = windowsCommand(arguments);
    command.insert(command.end(), {"--port", "LPT1", "--quiet"});
    ChildProcess process(command, {}, folder.path().string());
    EXPECT_EQ(process.wait(120s), 0) << process.err();
    EXPECT_STREAM_EQ(expected, printer.awaitQuiet(kSettled));
    printer.stop();
    ::close(reader);
  }
}

TEST_F(VornExeUnderWine, Com1OnAPseudoTerminalReceivesWhatLinuxSends) {
  const std::string image = randomFile(folder, "image.bin", 70000);
  for (const Subcommand& subcommand : {subcommands()[0], subcommands()[3], subcommands()[6]}) {
    SCOPED_TRACE(subcommand.name);
    const auto arguments = withImage(subcommand.arguments, image);
    const Bytes expected = linuxStream(arguments);
    Pty pty;
    PortLink com1(setup_->ports, "com1.link", pty.slavePath());
    ASSERT_TRUE(com1.valid());
    ReaderThread printer(pty.master());
    auto command = windowsCommand(arguments);
    command.insert(command.end(), {"--port", "COM1", "--quiet"});
    ChildProcess process(command, {}, folder.path().string());
    EXPECT_EQ(process.wait(120s), 0) << process.err();
    EXPECT_STREAM_EQ(expected, printer.awaitQuiet(kSettled));
  }
}

// Nobody reads the pseudo-terminal: after a wait cycle the stall question is answered Stop, and
// the count told is what the line took, taken after the cancel.
TEST_F(VornExeUnderWine, StalledCom1StopsWithTheCountTheLineTook) {
  const std::string image = randomFile(folder, "big.bin", 1 << 20);
  Pty pty;
  PortLink com1(setup_->ports, "com1.link", pty.slavePath());
  ASSERT_TRUE(com1.valid());
  const auto start = std::chrono::steady_clock::now();
  ChildProcess process(windowsCommand({"binary", image, "--port", "COM1", "--on-stall", "stop"}),
                       {}, folder.path().string());
  EXPECT_EQ(process.wait(120s), 5) << process.err();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
  expectStopWithTheCountTheLineTook(process.err(), "the printer stopped taking data", pty, image);
}

// Ctrl-C (Wine hands SIGINT to the console as Ctrl-C) once the line is full: the write is
// cancelled, the count told is what the line took, and the exit code is 130.
TEST_F(VornExeUnderWine, CtrlCStopsWithTheCountTheLineTook) {
  const std::string image = randomFile(folder, "big.bin", 1 << 20);
  Pty pty;
  PortLink com1(setup_->ports, "com1.link", pty.slavePath());
  ASSERT_TRUE(com1.valid());
  ChildProcess process(windowsCommand({"binary", image, "--port", "COM1"}), {},
                       folder.path().string());
  ASSERT_TRUE(vorn::test::bytesArrive(pty.master(), 30s)) << "nothing arrived";
  std::this_thread::sleep_for(1s);
  process.signal(SIGINT);
  EXPECT_EQ(process.wait(30s), 130);
  expectStopWithTheCountTheLineTook(process.err(), "interrupted", pty, image);
}

// A path that starts with a slash is a file on Windows too, not an option in the old style.
TEST_F(VornExeUnderWine, SlashPathsAreFilesNotOptions) {
  const std::string image = randomFile(folder, "image.bin", 3000);
  const Bytes stream = linuxStream({"firmware", image});
  const std::string capture = folder / "capture.bin";
  vorn::test::writeBytes(capture, stream);
  const auto inspected =
      vorn::test::runChild({"wine", setup_->exe, "inspect", capture}, folder.path().string());
  EXPECT_EQ(inspected.code, 0) << inspected.err;
  EXPECT_NE(inspected.out.find("firmware, announced 3000"), std::string::npos) << inspected.out;
}

// `wine reg` with the words in the test's prefix: nothing when it worked, else what it said.
std::string reg(std::vector<std::string> words, const std::string& home) {
  words.insert(words.begin(), {"wine", "reg"});
  const auto run = vorn::test::runChild(words, home);
  return run.code == 0 ? std::string() : run.out + run.err;
}

// Registry keys as the printer driver leaves them; `vorn.exe ports` finds the printer's path.
TEST_F(VornExeUnderWine, UsbPrinterIsFoundFromRegistryKeys) {
  const std::string guid = "{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
  const std::string classKey = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\" + guid;
  const std::string driverKey = "HKLM\\SYSTEM\\CurrentControlSet\\services\\usbprint\\Enum";
  const std::string home = folder.path().string();
  auto reg = [&home](std::vector<std::string> words) { return wine::reg(std::move(words), home); };
  ASSERT_EQ(reg({"add", classKey + "\\##?#USB#VID_1958&PID_0001#VORNTEST#" + guid, "/f"}), "");
  ASSERT_EQ(reg({"add", driverKey, "/v", "Count", "/t", "REG_DWORD", "/d", "1", "/f"}), "");
  ASSERT_EQ(reg({"add", driverKey, "/v", "0", "/t", "REG_SZ", "/d",
                 "USB\\VID_1958&PID_0001\\VORNTEST", "/f"}),
            "");

  const auto listed = vorn::test::runChild(windowsCommand({"ports"}), home);
  reg({"delete", classKey, "/f"});
  reg({"delete", driverKey, "/f"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_NE(listed.out.find("USB          \\\\?\\USB#VID_1958&PID_0001#VORNTEST#" + guid),
            std::string::npos)
      << listed.out;
}

// A value under the font key that is not text is told as the font list's failure, with its
// cause and the file code; nothing ends vorn.exe on the way (it once died of an uncaught
// exception here).
TEST_F(VornExeUnderWine, FontValueThatIsNotTextIsTold) {
  const std::string fontsKey = "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
  const std::string home = folder.path().string();
  ASSERT_EQ(reg({"add", fontsKey, "/v", "Vorn Cache", "/t", "REG_DWORD", "/d", "7", "/f"}, home),
            "");
  const std::string capture = folder / "capture.bin";
  std::ofstream(capture, std::ios::binary).flush();
  const auto listed = vorn::test::runChild(windowsCommand({"fonts"}), home);
  const auto sent = vorn::test::runChild(
      windowsCommand({"font", "Vorn Sans (TrueType)", "--slot", "TA", "--to", capture}), home);
  reg({"delete", fontsKey, "/v", "Vorn Cache", "/f"}, home);

  const std::string told = "Can't open font (Invalid data type for 'Vorn Cache')";
  EXPECT_EQ(listed.code, 3) << listed.err;
  EXPECT_EQ(listed.out, "");
  EXPECT_NE(listed.err.find("vorn: " + told), std::string::npos) << listed.err;
  EXPECT_EQ(sent.code, 3) << sent.err;
  EXPECT_NE(sent.err.find(told), std::string::npos) << sent.err;
  for (const auto* run : {&listed, &sent})
    EXPECT_EQ(run->err.find("terminate called"), std::string::npos) << run->err;
  EXPECT_TRUE(fileBytes(capture).empty());
}

}  // namespace
}  // namespace vorn::wine
