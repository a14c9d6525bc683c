#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FontFolder.h"
#include "tests/support/LineIsFree.h"
#include "tests/support/Pty.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/StalledFifo.h"
#include "tests/support/StreamAssertion.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"
#include "vorn/Version.h"

namespace vorn::cli {
namespace {

using namespace std::chrono_literals;
using vorn::test::bytesArrive;
using vorn::test::emptyFile;
using vorn::test::Environment;
using vorn::test::fileBytes;
using vorn::test::Pty;
using vorn::test::TempDir;

// The built `vorn`, started as a script would start it.
class VornProcess : public vorn::test::ChildProcess {
 public:
  VornProcess(std::vector<std::string> arguments, const Environment& environment,
              const std::string& folder, const std::string& errorDevice = {})
      : ChildProcess(withProgram(std::move(arguments)), environment, folder, errorDevice) {}

  static std::vector<std::string> withProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VORN_EXE);
    return arguments;
  }
};

vorn::test::ChildRun runVorn(std::vector<std::string> arguments, const std::string& folder,
                             const Environment& environment = {}) {
  return vorn::test::runChild(VornProcess::withProgram(std::move(arguments)), folder, environment);
}

using vorn::test::randomFile;

// --version needs no subcommand and tells the project's version on standard output, alone.
TEST(Vorn, VersionIsTheProjectsAndExitsZero) {
  TempDir folder;
  const auto run = runVorn({"--version"}, folder.path().string());
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, std::string("vorn ") + vorn::kVersion + "\n");
  EXPECT_EQ(run.err, "");
}

// Every framed subcommand into one capture file, and the inspector agrees with what went. (A raw
// binary download has no frame to check; it is compared byte for byte elsewhere.)
TEST(Vorn, EverySubcommandIntoACaptureThatInspectAccepts) {
  TempDir folder;
  const std::string capture = emptyFile(folder, "capture.bin");
  const std::string image = randomFile(folder, "image.bin", 5000);
  const std::vector<std::vector<std::string>> runs = {
      {"firmware", image, "--packet-size", "256"},
      {"dl-firmware", image},
      {"table", image, "--slot", "tb"},
      {"command", "init"},
      {"command", "channel", "49"},
      {"command", "send", "LINE ONE", "LINE TWO"},
  };
  for (auto arguments : runs) {
    arguments.insert(arguments.end(), {"--to", capture, "--quiet"});
    const auto run = runVorn(arguments, folder.path().string());
    EXPECT_EQ(run.code, 0) << arguments[0] << ": " << run.err;
    EXPECT_EQ(run.err, "") << arguments[0];
  }

  const auto inspected = runVorn({"inspect", capture}, folder.path().string());
  EXPECT_EQ(inspected.code, 0) << inspected.out;
  for (const char* kind :
       {"firmware, announced 5000", "DL-mode firmware, announced 5000",
        "code table, slot B, name \"image\"", "command channel 49", "text line \"LINE TWO\""})
    EXPECT_NE(inspected.out.find(kind), std::string::npos) << kind << "\n" << inspected.out;
}

// A name that matches an installed font only in another case sends that font under its own name.
TEST(Vorn, FontNamedInAnotherCaseGoesUnderItsInstalledName) {
  TempDir folder;
  vorn::test::FontFolder fonts;
  fonts.addDejaVu("DejaVuSans.ttf", "DejaVuSans.ttf");
  const std::string capture = emptyFile(folder, "capture.bin");
  const auto run = runVorn({"font", "dejavu sans (truetype)", "--slot", "TC", "--to", capture},
                           folder.path().string());
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_STREAM_EQ(vorn::test::slotStream("TTF", 'C', "DejaVu Sans (TrueType)",
                                          fileBytes(fonts.path("DejaVuSans.ttf"))),
                   fileBytes(capture));
}

TEST(Vorn, PtyAsASerialPortReceivesTheExactStream) {
  TempDir folder;
  Pty pty;
  const std::string image = randomFile(folder, "image.bin", 3000);
  VornProcess process({"binary", image, "--port", "com3", "--quiet"},
                      {{"VORN_COM3", pty.slavePath()}}, folder.path().string());
  const auto received = pty.read(3000, 5s);
  EXPECT_EQ(process.wait(), 0) << process.err();
  EXPECT_STREAM_EQ(fileBytes(image), received);
}

// The exit codes a script can rely on, each with its cause on standard error.
TEST(Vorn, ExitCodesNameTheCause) {
  TempDir folder;
  const std::string image = randomFile(folder, "image.bin", 1000);
  const std::string capture = emptyFile(folder, "capture.bin");
  const std::string fifo = folder / "unread.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> arguments;
    Environment environment;
    int code;
    std::string told;
  };
  const std::vector<Case> cases = {
      {{"firmware", folder / "missing.bin", "--to", capture}, {}, 3, "(no such file)"},
      {{"firmware", folder.path().string(), "--to", capture}, {}, 3, "(it is a folder)"},
      {{"dl-firmware", randomFile(folder, "big.bin", 262145), "--to", capture},
       {},
       3,
       "DL MODE SHOW LESS THEN 256KByte"},
      {{"table", image, "--slot", "XY", "--to", capture}, {}, 3, "is not one of the slots"},
      {{"table", randomFile(folder, "codes\n1.bin", 100), "--slot", "TA", "--to", capture},
       {},
       3,
       "The name \"codes\\x0A1\" cannot go into the printer's header"},
      {{"firmware", image, "--port", "LPT1"},
       {{"VORN_LPT1", folder / "absent"}},
       4,
       "device not found: LPT1 is " + (folder / "absent")},
      {{"firmware", image, "--port", "LPT9"}, {}, 2, "is not a port"},
      // A target given by its path is named by it, never as a port it is not.
      {{"firmware", image, "--to", folder / "absent/capture.bin"},
       {},
       4,
       "(device not found: " + (folder / "absent/capture.bin") + ")"},
      {{"firmware", image, "--to", fifo}, {}, 4, "(no reader on " + fifo + ")"},
      {{"firmware", image, "--port", "LPT1"},
       {{"VORN_LPT1", fifo}},
       4,
       "(no reader on " + fifo + ", which is LPT1)"},
      {{"firmware", image, "--to", folder.path().string()},
       {},
       4,
       "(it is a folder: " + folder.path().string() + ")"},
      {{"firmware", image, "--to", ""}, {}, 2, "--to: an empty path names no printer"},
      {{"firmware", "-x.bin", "--to", capture}, {}, 2, "is written ./-x.bin, or after --"},
      {{"firmware", image, "--port", "LPT1"}, {{"VORN_LPT1", ""}}, 2, "VORN_LPT1 is set but empty"},
      {{"command", "init", "--port", "com2"}, {{"VORN_COM2", ""}}, 2, "VORN_COM2 is set but empty"},
      {{"binary", image, "--to", "/dev/full"}, {}, 5, "no space left on the device"},
      {{"font", "No Such Font (TrueType)", "--slot", "TA", "--to", capture}, {}, 3, "No installed"},
      // Each usage error blames the word that is wrong.
      {{"firmwre", image, "--to", capture},
       {},
       2,
       "vorn: unknown command 'firmwre'; did you mean 'firmware'?\n"},
      {{"firmware", image, "--prot", "LPT1"},
       {},
       2,
       "vorn: unknown option '--prot' of firmware; did you mean '--port'?\n"},
      {{"command", "channel", "7", "--to", capture},
       {},
       2,
       "vorn: '7' is not a channel: the channels are 0, 25 and 49\n"},
      {{"binary", image, "--on-stall", "maybe", "--to", capture},
       {},
       2,
       "--on-stall: 'maybe' is neither stop nor wait"},
      {{"firmware", image}, {}, 2, "vorn: firmware needs a printer: --port PORT or --to PATH\n"},
  };
  for (const Case& c : cases) {
    const auto run = runVorn(c.arguments, folder.path().string(), c.environment);
    EXPECT_EQ(run.code, c.code) << c.arguments[0] << ": " << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fileBytes(capture).empty());  // none of them sent a byte
}

// Every help fits 80 columns, names the program as it was started (not by its folder), and shows
// choices plainly; the program's own lists every exit code.
TEST(Vorn, HelpFitsAndTellsEveryExitCode) {
  TempDir folder;
  for (const char* command : {"", "ports", "fonts", "firmware", "dl-firmware", "binary", "table",
                              "font", "command", "inspect"}) {
    std::vector<std::string> arguments{"--help"};
    if (*command != '\0') arguments.insert(arguments.begin(), command);
    const auto run = runVorn(arguments, folder.path().string());
    EXPECT_EQ(run.code, 0) << command;
    EXPECT_NE(run.out.find(std::string("Usage: vorn ") + command), std::string::npos) << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 80u) << command << ": " << line;
    for (const char* unplain : {"ENUM", "->", VORN_EXE})
      EXPECT_EQ(run.out.find(unplain), std::string::npos) << command << ": " << unplain;
  }
  const auto top = runVorn({"--help"}, folder.path().string()).out;
  for (const char* code : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  5 ", "\n  70 ",
                           "\n  130, 143, 129 "})
    EXPECT_NE(top.find(code), std::string::npos) << code;
  EXPECT_NE(runVorn({"binary", "--help"}, folder.path().string()).out.find("--on-stall stop|wait"),
            std::string::npos);
}

// --to makes a missing capture file and appends to one that is there: a port is a stream.
TEST(Vorn, ToMakesAMissingFileAndNeverTruncates) {
  TempDir folder;
  const std::string file = randomFile(folder, "file.bin", 700);
  const std::string capture = folder / "new.prn";
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(runVorn({"binary", file, "--to", capture, "--quiet"}, folder.path().string()).code,
              0);
  const auto once = fileBytes(file);
  auto twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_STREAM_EQ(twice, fileBytes(capture));
}

// With --json, standard output holds nothing but events, and the last one tells how the
// transfer ended: the bytes the far end took, the checksum of a firmware image, the target and,
// after a failure, its cause. Standard error stays empty.
TEST(Vorn, JsonEventsEndWithCountTargetAndCause) {
  TempDir folder;
  const std::string image = randomFile(folder, "image.bin", 3000);
  const std::string capture = emptyFile(folder, "capture.bin");
  const std::string fifo = folder / "unread.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> arguments;
    std::string target;
    nlohmann::json last;
  };
  const std::vector<Case> cases = {
      {{"firmware", image, "--to", capture},
       capture,
       {{"event", "done"}, {"bytes", 3000}, {"exit_code", 0}}},
      {{"binary", image, "--to", fifo},
       fifo,
       {{"event", "failed"}, {"bytes", 0}, {"exit_code", 4}, {"cause", "no reader on " + fifo}}},
      {{"ports"}, "", {{"event", "port"}, {"choice", "COM8 115200"}}},
  };
  for (const Case& c : cases) {
    auto arguments = c.arguments;
    arguments.push_back("--json");
    const auto run = runVorn(arguments, folder.path().string());
    EXPECT_EQ(run.err, "") << c.arguments[0];
    std::istringstream lines(run.out);
    nlohmann::json event;
    for (std::string line; std::getline(lines, line);) event = nlohmann::json::parse(line);
    for (const auto& [key, value] : c.last.items()) EXPECT_EQ(event[key], value) << key;
    if (!c.target.empty()) {
      EXPECT_EQ(event["target"], c.target);
    }
  }
  const auto firmware =
      runVorn({"firmware", image, "--to", capture, "--json"}, folder.path().string());
  EXPECT_NE(firmware.out.find("\"crc\":\""), std::string::npos) << firmware.out;
}

// The sanitizers reserve far more address space than any limit this test could set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

// A file larger than the memory the program may take is refused with that reason, nothing sent.
TEST(Vorn, FileLargerThanMemoryIsRefusedWithItsSize) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the sanitizers need the address space";
  TempDir folder;
  const std::string capture = emptyFile(folder, "capture.bin");
  const std::string sparse = emptyFile(folder, "sparse.bin");
  const std::uintmax_t size = std::uintmax_t{3} << 29;  // 1.5 GiB, holding no disk space
  std::filesystem::resize_file(sparse, size);
  const auto run = vorn::test::runChild({"prlimit", "--as=" + std::to_string(512 << 20), VORN_EXE,
                                         "firmware", sparse, "--to", capture},
                                        folder.path().string());
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(
      run.err.find("(not enough memory to hold the file (" + std::to_string(size) + " bytes))"),
      std::string::npos)
      << run.err;
  EXPECT_TRUE(fileBytes(capture).empty());
}

// A device only its group may use, tried by a user outside it: the refusal names the group and
// how to join it, and `vorn ports` says so too. vorn runs as the unprivileged user nobody, so the
// test needs root to start it that way.
TEST(Vorn, RefusedDeviceNamesTheGroupToJoin) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run vorn as another user";
  const group* lp = ::getgrnam("lp");
  if (lp == nullptr) GTEST_SKIP() << "this system has no group lp";
  TempDir folder;
  ::chmod(folder.path().c_str(), 0755);
  const std::string device = emptyFile(folder, "lp0");
  ASSERT_EQ(::chown(device.c_str(), 0, lp->gr_gid), 0);
  ASSERT_EQ(::chmod(device.c_str(), 0660), 0);
  const std::string image = randomFile(folder, "image.bin", 100);
  const auto asNobody = [&](std::vector<std::string> arguments) {
    std::vector<std::string> command = {"setpriv", "--reuid=65534", "--regid=65534",
                                        "--clear-groups", VORN_EXE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return vorn::test::runChild(command, folder.path().string(), {{"VORN_LPT1", device}});
  };

  const auto refused = asNobody({"firmware", image, "--port", "LPT1"});
  EXPECT_EQ(refused.code, 4) << refused.err;
  EXPECT_NE(refused.err.find("access refused: LPT1 is " + device +
                             ", which only members of the group 'lp' may use: add yourself to "
                             "the group 'lp' (sudo adduser $USER lp) and log in again"),
            std::string::npos)
      << refused.err;
  const auto ports = asNobody({"ports"});
  EXPECT_NE(ports.out.find(device + " present, no access: join the group 'lp'"), std::string::npos)
      << ports.out;
  EXPECT_TRUE(fileBytes(device).empty());
}

TEST(Vorn, BusyDeviceIsRefusedAndLeftAlone) {
  TempDir folder;
  const std::string capture = emptyFile(folder, "capture.bin");
  const int holder = ::open(capture.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  const auto run = runVorn({"binary", randomFile(folder, "f.bin", 100), "--to", capture},
                           folder.path().string());
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("device busy"), std::string::npos) << run.err;
  EXPECT_TRUE(fileBytes(capture).empty());
  ::close(holder);
}

// Ctrl-C in the middle of a transfer on a serial line: 130, the count told, the line free.
TEST(Vorn, InterruptedTransferExits130AndFreesTheLine) {
  TempDir folder;
  Pty pty;
  VornProcess process({"binary", randomFile(folder, "big.bin", 200000), "--port", "COM3"},
                      {{"VORN_COM3", pty.slavePath()}}, folder.path().string());
  ASSERT_TRUE(bytesArrive(pty.master()));  // the transfer runs; nobody reads, so it will stall
  process.signal(SIGINT);
  EXPECT_EQ(process.wait(10s), 130);
  EXPECT_NE(process.err().find("Download stopped (interrupted)"), std::string::npos)
      << process.err();

  EXPECT_TRUE(vorn::test::lineIsFree(pty.slavePath()));
}

using vorn::test::StalledFifo;

// Nobody at a terminal to answer the stall question: --on-stall stop (the default) ends the
// transfer after one wait cycle with code 5. The events tell the wait as it began, with the count
// the printer took, and the end with the same count.
TEST(Vorn, StallWithoutATerminalStopsWithinAWaitCycle) {
  TempDir folder;
  StalledFifo printer(folder);
  ASSERT_TRUE(printer.ready());
  const auto start = std::chrono::steady_clock::now();
  VornProcess process(
      {"binary", randomFile(folder, "big.bin", 1 << 20), "--to", printer.path(), "--json"}, {},
      folder.path().string());
  EXPECT_EQ(process.wait(60s), 5) << process.err();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 45s);
  std::map<std::string, nlohmann::json> events;
  std::istringstream lines(process.out());
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line);
    events[event["event"]] = event;
  }
  const auto taken = static_cast<std::int64_t>(printer.taken().size());
  EXPECT_GT(taken, 0);
  EXPECT_EQ(events["waiting"]["sent"], taken);
  EXPECT_GE(events["waited"]["seconds"], 15);
  EXPECT_EQ(events["question"]["answer"], "no");
  EXPECT_EQ(events["failed"]["bytes"], taken);
  EXPECT_NE(process.out().find("the printer stopped taking data"), std::string::npos);
}

// On a terminal 50 columns wide every redraw of the live line fits (nothing wraps and stays
// behind), and during the stall it counts the wait with what the printer took.
TEST(Vorn, LiveLineFitsTheTerminalAndCountsAStall) {
  TempDir folder;
  StalledFifo printer(folder);
  ASSERT_TRUE(printer.ready());
  Pty terminal;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 50;
  ASSERT_EQ(ioctl(terminal.master(), TIOCSWINSZ, &size), 0);
  vorn::test::ReaderThread screen(terminal.master());
  VornProcess process({"binary", randomFile(folder, "big.bin", 1 << 20), "--to", printer.path()},
                      {}, folder.path().string(), terminal.slavePath());
  EXPECT_EQ(process.wait(60s), 5);
  screen.awaitQuiet(300ms);
  const auto shown = screen.stop();
  const std::string text(shown.begin(), shown.end());

  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream draws(line);
    std::string draw;
    std::getline(draws, draw, '\r');  // what came before the first redraw: a line of its own
    while (std::getline(draws, draw, '\r')) {
      EXPECT_LE(draw.size() - (draw.ends_with("\x1b[K") ? 3 : 0), 49u) << draw;
    }
  }
  const std::regex waiting(R"(waiting for the printer: (\d+) s, (\d+) / 1048576 B)");
  std::smatch last;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), waiting);
       it != std::sregex_iterator(); ++it)
    last = *it;
  ASSERT_FALSE(last.empty()) << text;
  EXPECT_GE(std::stoi(last[1]), 15);
  EXPECT_EQ(std::stoll(last[2]), static_cast<std::int64_t>(printer.taken().size()));
}

}  // namespace
}  // namespace vorn::cli

namespace vorn::cli {
namespace {

// After a DL-mode image a terminal counts the printer's five-second restart down in place; a
// script is told in one line and not kept waiting unless it asks with --wait-restart.
TEST(Vorn, DlFirmwareTellsThePrintersRestart) {
  TempDir folder;
  const std::string image = randomFile(folder, "dl.bin", 3000);
  const std::string capture = emptyFile(folder, "capture.bin");
  using Clock = std::chrono::steady_clock;
  const auto timed = [&](std::vector<std::string> extra, const std::string& errorDevice = {}) {
    std::vector<std::string> arguments = {"dl-firmware", image, "--to", capture};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto start = Clock::now();
    VornProcess process(arguments, {}, folder.path().string(), errorDevice);
    EXPECT_EQ(process.wait(20s), 0) << process.err();
    return std::pair{Clock::now() - start, process.err()};
  };

  const auto [scriptTook, scriptSaw] = timed({});
  EXPECT_LT(scriptTook, 3s);
  EXPECT_NE(scriptSaw.find("the printer restarts now; it takes about 5 s\n"), std::string::npos);
  EXPECT_GE(timed({"--wait-restart"}).first, 5s);

  Pty terminal;
  vorn::test::ReaderThread screen(terminal.master());
  EXPECT_GE(timed({}, terminal.slavePath()).first, 5s);
  const auto shown = screen.awaitQuiet(300ms);
  const std::string text(shown.begin(), shown.end());
  std::size_t at = 0;
  for (const char* draw : {"5 s left", "4 s left", "3 s left", "2 s left", "1 s left"}) {
    at = text.find(std::string("\rthe printer restarts now: ") + draw + "\x1b[K", at);
    EXPECT_NE(at, std::string::npos) << draw << " in " << text;
  }
  EXPECT_TRUE(text.ends_with("\rthe printer restarts now: 5 s passed\x1b[K\n")) << text;
}

}  // namespace
}  // namespace vorn::cli
