// `vorn-download FILE PORT` run as a user's script would run it: the program sends the file while
// its window is created and ends by itself; a run that cannot complete exits 1 and says on
// standard error in one line what failed and why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/LineIsFree.h"
#include "tests/support/Pty.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/StreamAssertion.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"
#include "vorn/Version.h"

namespace {

using namespace std::chrono_literals;
using vorn::test::Bytes;
using vorn::test::ChildProcess;
using vorn::test::Environment;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The lines in which the program tells the operator something.
std::vector<std::string> toldLines(const std::string& err) {
  std::vector<std::string> told;
  for (const std::string& line : linesOf(err)) {
    if (line.starts_with("vorn-download: ")) told.push_back(line);
  }
  return told;
}

class FirmwareCommandLine : public testing::Test {
 protected:
  void SetUp() override {
    // It is the program's runtime folder too, which Qt wants private.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  }

  std::string makeFile(const std::string& name, std::size_t size) const {
    return vorn::test::randomFile(folder, name, size);
  }

  // Starts the program offscreen as a user's script would, in `where` (the test's folder unless
  // said), with the environment changes.
  ChildProcess start(std::vector<std::string> arguments, Environment environment,
                     const std::string& where = {}) const {
    arguments.insert(arguments.begin(), VORN_DOWNLOAD_EXE);
    environment.insert(environment.end(), {{"QT_QPA_PLATFORM", "offscreen"},
                                           {"XDG_RUNTIME_DIR", folder.path().string()}});
    return ChildProcess(arguments, environment, where.empty() ? folder.path().string() : where);
  }

  // `image` sent as firmware to LPT1, mapped to `lpt1`.
  ChildProcess startOn(const std::string& lpt1, const std::string& image,
                       const std::string& where = {}) const {
    return start({image, "LPT1"}, {{"VORN_LPT1", lpt1}}, where);
  }

  vorn::test::TempDir folder;
};

TEST_F(FirmwareCommandLine, SendsTheFileAndEndsByItself) {
  const struct {
    std::size_t size;
    const char* port;
  } rows[] = {{1300, "LPT1"}, {5000, "lpt1"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.port + (" " + std::to_string(row.size)));
    const std::string image = makeFile("image.bin", row.size);
    const std::string capture =
        vorn::test::emptyFile(folder, "lpt1.capture");  // it must exist, as a printer would

    ChildProcess program = start({image, row.port}, {{"VORN_LPT1", capture}});
    ASSERT_EQ(program.wait(30s), 0) << program.err();

    EXPECT_STREAM_EQ(vorn::test::firmwareStream(vorn::test::randomImage(row.size)),
                     vorn::test::fileBytes(capture));
  }
}

// What a failing run is given and the line it must tell.
struct FailingRun {
  std::string image;
  std::string port = "LPT1";
  std::string device;
  std::string expected;
};

class FirmwareCommandLineFailure : public FirmwareCommandLine,
                                   public testing::WithParamInterface<const char*> {
 protected:
  FailingRun prepare(const std::string& row) {
    FailingRun run{makeFile("image.bin", 1000), "LPT1",
                   vorn::test::emptyFile(folder, "lpt1.capture"), ""};
    if (row == "full") {
      run.device = "/dev/full";
      run.expected = "Download stopped (no space left on the device): 0 of 1000 bytes";
    } else if (row == "absent") {
      run.device = folder / "nothing-here";
      run.expected = "Open port failed (device not found: LPT1 is " + run.device + ")";
    } else if (row == "fifo") {
      run.device = folder / "printer.fifo";
      EXPECT_EQ(mkfifo(run.device.c_str(), 0600), 0);
      run.expected = "Open port failed (no reader on " + run.device + ", which is LPT1)";
    } else if (row == "LPT2") {
      run.port = "LPT2";
      run.expected = "Open port failed (\"LPT2\" is not one of the connection ports)";
    } else if (row == "empty") {
      run.device = "";
      run.expected = "Open port failed (VORN_LPT1 is set but empty, so LPT1 maps to no device";
    } else if (row == "missing") {
      run.image = folder / "no-such.bin";
      run.expected = "Cannot open file " + run.image + " (no such file)";
    } else if (row == "folder") {
      run.image = folder.path().string();
      run.expected = "Cannot open file " + run.image + " (it is a folder)";
    } else if (row == "tmpfs") {
      // Two pages: a firmware stream of 8070 image bytes fills them inside the trailer.
      disk.emplace(folder, "8k");
      if (!disk->mounted()) return {};
      run.device = vorn::test::emptyFile(folder, "small/lpt1.capture");
      run.image = makeFile("image.bin", 8070);
      run.expected =
          "Download stopped (no space left on the device): all 8070 bytes of the file were "
          "sent, but not the last 66 bytes of the trailer.";
    }
    return run;
  }

  std::optional<vorn::test::SmallDisk> disk;
};

TEST_P(FirmwareCommandLineFailure, EndsWithOneLineAndExitCode) {
  const FailingRun run = prepare(GetParam());
  if (run.expected.empty()) GTEST_SKIP() << "mounting a small tmpfs needs root";

  ChildProcess program = start({run.image, run.port}, {{"VORN_LPT1", run.device}});
  ASSERT_EQ(program.wait(20s), 1) << program.err();
  const std::vector<std::string> told = toldLines(program.err());
  ASSERT_EQ(told.size(), 1u) << program.err();
  EXPECT_NE(told.front().find(run.expected), std::string::npos) << program.err();
}

INSTANTIATE_TEST_SUITE_P(Causes, FirmwareCommandLineFailure,
                         testing::Values("full", "absent", "fifo", "LPT2", "empty", "missing",
                                         "folder", "tmpfs"),
                         [](const testing::TestParamInfo<const char*>& row) {
                           return std::string(row.param);
                         });

// SIGTERM while a transfer waits on a serial line nobody reads: the write is cancelled, the count
// told, the exit code is 143, and the line is left neither locked nor exclusive.
TEST_F(FirmwareCommandLine, TerminatedMidTransferFreesTheLine) {
  vorn::test::Pty pty;
  ASSERT_TRUE(pty.opened());
  const std::string image = makeFile("image.bin", 100000);
  ChildProcess program = start({image, "COM3 115200"}, {{"VORN_COM3", pty.slavePath()}});
  ASSERT_TRUE(vorn::test::bytesArrive(pty.master()));  // it runs; nobody reads, so it stalls
  program.signal(SIGTERM);
  ASSERT_EQ(program.wait(5s), 143) << program.err();
  EXPECT_TRUE(std::regex_search(program.err(),
                                std::regex("vorn-download: Download stopped \\(interrupted\\): "
                                           "[0-9]+ of 100000 bytes of the file were sent.")))
      << program.err();

  EXPECT_TRUE(vorn::test::lineIsFree(pty.slavePath()));
}

// A second program on a printer that one already holds is refused and sends nothing; the first
// one's stream arrives whole.
TEST_F(FirmwareCommandLine, SecondInstanceIsRefused) {
  const std::string fifo = folder / "shared.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string image = makeFile("image.bin", 100000);

  ChildProcess first = startOn(fifo, image);
  ASSERT_TRUE(vorn::test::bytesArrive(reader));  // the first program holds the FIFO and sends
  const std::string secondFolder = folder / "second";
  std::filesystem::create_directory(secondFolder);
  ChildProcess second = startOn(fifo, image, secondFolder);
  ASSERT_EQ(second.wait(20s), 1) << second.err();
  EXPECT_NE(second.err().find("Open port failed (device busy: LPT1 is " + fifo + ")"),
            std::string::npos)
      << second.err();

  vorn::test::ReaderThread printer(reader);
  EXPECT_EQ(first.wait(60s), 0) << first.err();
  const Bytes received = printer.stop();
  ::close(reader);
  EXPECT_STREAM_EQ(vorn::test::firmwareStream(vorn::test::randomImage(100000)), received);
}

TEST_F(FirmwareCommandLine, CaptureFileHeldElsewhereIsRefused) {
  const std::string capture = vorn::test::emptyFile(folder, "lpt1.capture");
  const int holder = ::open(capture.c_str(), O_WRONLY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  ChildProcess program = startOn(capture, makeFile("image.bin", 500));
  ASSERT_EQ(program.wait(20s), 1) << program.err();
  EXPECT_NE(program.err().find("device busy"), std::string::npos) << program.err();
  EXPECT_EQ(std::filesystem::file_size(capture), 0u);
  ::close(holder);
}

// --help and --version answer on standard output and exit 0, without a display and without
// touching a port, even with a file named like them beside the program.
TEST_F(FirmwareCommandLine, HelpAndVersionNeedNoDisplay) {
  const std::string version = std::string("vorn-download ") + vorn::kVersion + "\n";
  const std::string usage = "Usage: vorn-download [FILE [PORT]]\n";
  const struct {
    std::vector<std::string> arguments;
    std::string answer;
  } rows[] = {{{"--version"}, version},
              {{"--version", "LPT1"}, version},
              {{"--help"}, usage},
              {{"-h", "LPT1"}, usage}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arguments.front());
    const std::string capture = vorn::test::emptyFile(folder, "lpt1.capture");
    makeFile(row.arguments.front(), 300);
    std::vector<std::string> command = row.arguments;
    command.insert(command.begin(), VORN_DOWNLOAD_EXE);
    ChildProcess program(command,
                         {{"DISPLAY", std::nullopt},
                          {"WAYLAND_DISPLAY", std::nullopt},
                          {"QT_QPA_PLATFORM", std::nullopt},
                          {"VORN_LPT1", capture}},
                         folder.path().string());
    ASSERT_EQ(program.wait(20s), 0) << program.err();
    EXPECT_TRUE(program.out().starts_with(row.answer)) << program.out();
    EXPECT_EQ(program.err(), "");
    EXPECT_EQ(std::filesystem::file_size(capture), 0u);
  }
}

// A display that cannot be reached is one line and exit code 1, not an abort.
TEST_F(FirmwareCommandLine, UnreachableDisplayIsOneLine) {
  ChildProcess program({VORN_DOWNLOAD_EXE},
                       {{"QT_QPA_PLATFORM", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"DISPLAY", ":97"},  // no server there
                        {"XDG_RUNTIME_DIR", folder.path().string()}},
                       folder.path().string());
  ASSERT_EQ(program.wait(20s), 1) << program.err();
  const std::vector<std::string> lines = linesOf(program.err());
  ASSERT_EQ(lines.size(), 1u) << program.err();
  EXPECT_TRUE(lines.front().starts_with("vorn-download: cannot show the window: "))
      << lines.front();
}

// Qt takes none of the program's arguments: a file named like one of its options is a file;
// after "--" so is one named like the program's own.
TEST_F(FirmwareCommandLine, FileNamedLikeAnOptionIsSent) {
  const struct {
    std::string file;
    std::vector<std::string> arguments;
  } rows[] = {{"-platform", {"-platform", "LPT1"}}, {"--help", {"--", "--help", "LPT1"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string capture = vorn::test::emptyFile(folder, "lpt1.capture");
    makeFile(row.file, 300);
    ChildProcess program = start(row.arguments, {{"VORN_LPT1", capture}});
    ASSERT_EQ(program.wait(20s), 0) << program.err();
    EXPECT_EQ(std::filesystem::file_size(capture), 184u + 3 + 300);
  }
}

// A FIFO reader takes all of the 200,190-byte stream but `fromEnd` bytes and closes: exit 1 and
// the count of the image bytes among them, also when the last 64 KiB had already gone into the
// pipe.
TEST_F(FirmwareCommandLine, ReaderThatLeavesIsToldExactly) {
  const struct {
    std::size_t fromEnd;  // stream bytes the reader leaves
    std::string told;
  } rows[] = {
      {150000, "50130 of 200000 bytes of the file were sent."},
      {30000, "170130 of 200000 bytes of the file were sent."},
      {131, "199999 of 200000 bytes of the file were sent."},
      {3, "all 200000 bytes of the file were sent, but not the last 3 bytes of the trailer."},
      {0, ""},
  };
  const std::string imagePath = makeFile("image.bin", 200000);
  const Bytes stream = vorn::test::firmwareStream(vorn::test::randomImage(200000));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fromEnd);
    const std::size_t taken = stream.size() - row.fromEnd;
    const std::string fifo = folder / "printer.fifo";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    ChildProcess program = startOn(fifo, imagePath);
    const Bytes received = vorn::test::readExactly(reader, taken, 20s);
    ::close(reader);
    const int code = program.wait(60s);

    EXPECT_STREAM_EQ(vorn::test::firstBytes(stream, taken), received);
    const std::vector<std::string> told = toldLines(program.err());
    if (row.told.empty()) {
      EXPECT_EQ(code, 0) << program.err();
      EXPECT_EQ(told, std::vector<std::string>{});
      continue;
    }
    EXPECT_EQ(code, 1) << program.err();
    ASSERT_EQ(told.size(), 1u) << program.err();
    EXPECT_TRUE(
        told.front().starts_with("vorn-download: Download stopped (device gone): " + row.told))
        << program.err();
  }
}

}  // namespace
