#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/ClosestWord.h"
#include "cli/CommandNames.h"
#include "cli/ExitCodes.h"
#include "cli/HelpFormatter.h"
#include "cli/InternalError.h"
#include "cli/Listings.h"
#include "cli/LiveLine.h"
#include "cli/PortTarget.h"
#include "cli/Reporter.h"
#include "cli/StatusBarRecord.h"
#include "cli/UnknownWords.h"
#include "platform/FontRegistry.h"
#include "platform/sim/SimPlatform.h"

namespace vorn::cli {
namespace {

using download::Outcome;

TEST(ExitCodes, SameForEverySubcommand) {
  const std::vector<std::pair<Outcome, int>> cases = {
      {Outcome::Completed, 0},  {Outcome::Refused, 3}, {Outcome::NothingChosen, 3},
      {Outcome::PortFailed, 4}, {Outcome::Busy, 4},    {Outcome::Stopped, 5},
  };
  for (const auto& [outcome, code] : cases) EXPECT_EQ(exitCodeFor(outcome, 0), code);
  EXPECT_EQ(exitCodeFor(Outcome::Stopped, SIGINT), 130);
  EXPECT_EQ(exitCodeFor(Outcome::Completed, SIGTERM), 143);
}

// Whatever escapes the program's body ends it with one line and code 70, never an abort.
TEST(InternalError, OneLineAndItsOwnCode) {
  struct Case {
    std::function<int()> body;
    int code;
    std::string told;
  };
  const std::vector<Case> cases = {
      {[]() -> int { throw std::runtime_error("boom"); }, 70, "vorn: internal error: boom\n"},
      {[]() -> int { throw std::bad_alloc(); }, 70, "vorn: internal error: std::bad_alloc\n"},
      {[]() -> int { throw 42; }, 70, "vorn: internal error: unknown exception\n"},
      {[] { return 3; }, 3, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(runGuarded(c.body, err), c.code);
    EXPECT_EQ(err.str(), c.told);
  }
}

// The window's item texts in any case, the baud label optional; nothing else.
// A font key value that is not text ends the listing with its cause and the file code, and
// nothing escapes (on Windows such a value used to end vorn.exe in an uncaught exception).
TEST(Listings, FontKeyValueThatIsNotTextIsTold) {
  sim::SimPlatform sim;
  sim.simRegistry().setString(platform::kFontsKey, "Good (TrueType)", "good.ttf");
  sim.simRegistry().setValue(platform::kFontsKey, "Cache", {1, 2, 3, 4});
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(listFonts(sim, out, err), kFileProblem);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "vorn: Can't open font (Invalid data type for 'Cache')\n");
}

TEST(PortTarget, ByName) {
  using platform::PortId;
  const std::vector<std::pair<std::string, std::optional<PortId>>> cases = {
      {"USB", PortId::usb()},      {"lpt1", PortId::parallel()}, {"COM3 115200", PortId::serial(3)},
      {"com3", PortId::serial(3)}, {"COM8", PortId::serial(8)},  {"COM9", std::nullopt},
      {"LPT2", std::nullopt},      {"", std::nullopt},           {"COM3 9600", std::nullopt},
  };
  for (const auto& [text, port] : cases) {
    const auto target = portByName(text);
    EXPECT_EQ(target ? std::optional(target->port) : std::nullopt, port) << text;
  }
  EXPECT_EQ(portByName("com3")->text, "COM3 115200");
}

TEST(CommandNames, WordsThatNameACommand) {
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"init"}, true},
      {{"cutter"}, true},
      {{"change-mode"}, true},
      {{"channel", "25"}, true},
      {{"channel", "26"}, false},
      {{"channel"}, false},
      {{"read-start"}, true},
      {{"read-stop"}, true},
      {{"send", "A", "B"}, true},
      {{"send"}, false},
      {{"init", "x"}, false},
      {{"reboot"}, false},
      {{}, false},
  };
  for (const auto& [words, valid] : cases) EXPECT_EQ(!commandWordsProblem(words), valid);
  EXPECT_EQ(commandWordsProblem({"channel", "26"}),
            "'26' is not a channel: the channels are 0, 25 and 49");
  EXPECT_EQ(commandWordsProblem({"intt"}), "unknown command word 'intt'; did you mean 'init'?");
}

// Every JSON event is one object on a line of its own, even with a file name that is no UTF-8 (its
// byte shown as U+FFFD); the last one says how it ended.
TEST(Reporter, JsonEventsParseAndEndTruthfully) {
  std::ostringstream out;
  auto now = std::chrono::steady_clock::time_point{};
  Reporter reporter(Reporter::Mode::Json, out, [&now] { return now; });
  reporter.start("binary", "/tmp/\xff.prn");
  now += std::chrono::seconds(1);
  reporter.progress(1024, 3000);
  now += std::chrono::seconds(1);
  reporter.progress(3000, 3000);
  reporter.question("Continue ?", false);
  reporter.message("Cannot open file \xfe.bin", "no such file");
  reporter.done({Outcome::Stopped, 5, 1024, std::nullopt});

  std::istringstream lines(out.str());
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0]["event"], "start");
  EXPECT_EQ(events[0]["port"], "/tmp/\uFFFD.prn");
  EXPECT_EQ(events[4]["text"], "Cannot open file \uFFFD.bin");
  EXPECT_EQ(events[2]["sent"], 3000);
  EXPECT_EQ(events[3]["answer"], "no");
  EXPECT_EQ(events[5]["event"], "failed");
  EXPECT_EQ(events[5]["exit_code"], 5);
  EXPECT_EQ(events[5]["bytes"], 1024);
  EXPECT_EQ(events[5]["target"], "/tmp/\uFFFD.prn");
  EXPECT_EQ(events[5]["cause"], "no such file");
  EXPECT_FALSE(events[5].contains("crc"));
}

// A slip of a letter or two finds the word meant; a word far from all of them finds none.
TEST(ClosestWord, FindsTheWordMeant) {
  const std::vector<std::string> words = {"firmware", "dl-firmware", "binary", "port", "to"};
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"firmwre", "firmware"},       {"frimware", "firmware"}, {"prot", "port"},
      {"dl-frmware", "dl-firmware"}, {"bianry", "binary"},     {"tp", "to"},
      {"reboot", std::nullopt},      {"xyzzy", std::nullopt},
  };
  for (const auto& [word, meant] : cases) EXPECT_EQ(closestWord(word, words), meant) << word;
}

// Breaks at spaces within the width, goes on under the description or the first word.
TEST(HelpFormatter, FitsLinesToTheWidth) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"short line\n", "short line\n"},
      {"one two three four five", "one two three four\nfive"},
      {"  --x TEXT  one two three", "  --x TEXT  one two\n            three"},
      {"  3    aaa bbb ccc ddd", "  3    aaa bbb ccc\n       ddd"},
      {"averyveryverylongword next", "averyveryverylongword\nnext"},
  };
  for (const auto& [text, fitted] : cases) EXPECT_EQ(fitToWidth(text, 20), fitted) << text;
}

// The word that names nothing is told, with what was most likely meant.
TEST(UnknownWords, NameTheWordAndTheNearestOne) {
  CLI::App app{"test", "vorn"};
  auto* firmware = app.add_subcommand("firmware");
  auto* where = firmware->add_option_group("where");
  where->add_option("--port");
  firmware->add_flag("--json");
  app.add_subcommand("fonts");
  const std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> cases = {
      {{"firmware", "x", "--port", "LPT1"}, std::nullopt},
      {{"firmware", "x", "--port=LPT1", "--json"}, std::nullopt},
      {{"--help"}, std::nullopt},
      {{"firmware", "--", "--prot"}, std::nullopt},
      {{}, "no command given; the commands are firmware, fonts"},
      {{"firmwre", "x"}, "unknown command 'firmwre'; did you mean 'firmware'?"},
      {{"reboot"}, "unknown command 'reboot'; the commands are firmware, fonts"},
      {{"firmware", "x", "--prot", "LPT1"},
       "unknown option '--prot' of firmware; did you mean '--port'?"},
      {{"firmware", "x", "--jsno=1"},
       "unknown option '--jsno' of firmware; did you mean '--json'?"},
      {{"firmware", "--frobnicate"},
       "unknown option '--frobnicate' of firmware; see vorn firmware --help"},
      {{"--frobnicate", "fonts"}, "unknown option '--frobnicate'; see vorn --help"},
  };
  for (const auto& [arguments, told] : cases)
    EXPECT_EQ(unknownWordProblem(app, arguments), told) << (arguments.empty() ? "" : arguments[0]);
  EXPECT_NE(unknownWordProblem(app, {"firmware", "-x.bin"})->find("./-x.bin"), std::string::npos);
}

// What the status bar showed last: the count, and the checksum after a firmware image.
TEST(StatusBarRecord, KeepsTheCountAndTheChecksum) {
  struct Case {
    std::string shown;
    std::optional<std::int64_t> bytes;
    std::optional<std::string> crc;
  };
  const std::vector<Case> cases = {
      {"", std::nullopt, std::nullopt},
      {"513 Bytes", 513, std::nullopt},
      {"3000 Bytes  CRC=93C3", 3000, "93C3"},
      {"Ready", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    StatusBarRecord record;
    if (!c.shown.empty()) record.setStatusBarText(c.shown);
    EXPECT_EQ(record.bytes(), c.bytes) << c.shown;
    EXPECT_EQ(record.crc(), c.crc) << c.shown;
  }
}

// Without a terminal: a line every few seconds and one at the end, not one per packet.
TEST(Reporter, PlainLinesAreFew) {
  std::ostringstream out;
  auto now = std::chrono::steady_clock::time_point{};
  Reporter reporter(Reporter::Mode::Plain, out, [&now] { return now; });
  reporter.start("firmware", "LPT1");
  for (int sent = 512; sent < 100000; sent += 512) {
    now += std::chrono::milliseconds(10);
    reporter.progress(sent, 100000);
  }
  reporter.progress(100000, 100000);
  const std::string text = out.str();
  const auto lines = std::count(text.begin(), text.end(), '\n');
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 2);
  EXPECT_NE(text.find("100000 / 100000 bytes (100%)"), std::string::npos);
}

// The live line never reaches the last column, whatever the width, and gives up the bar, then the
// rate, before the count.
TEST(LiveLine, FitsTheTerminal) {
  const std::string rate = "120.5 kB/s, 0:01 left";
  struct Case {
    int columns;
    std::string line;
  };
  const Case cases[] = {
      {120, "[#########.....................] 65024 / 204800 B 31% 120.5 kB/s, 0:01 left"},
      {80, "[#########.....................] 65024 / 204800 B 31% 120.5 kB/s, 0:01 left"},
      {60, "[####..........] 65024 / 204800 B 31% 120.5 kB/s, 0:01 left"},
      {50, "65024 / 204800 B 31% 120.5 kB/s, 0:01 left"},
      {30, "65024 / 204800 B 31%"},
      {12, "65024 / 204"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(progressLineText(65024, 204800, rate, c.columns), c.line) << c.columns;
  }
  EXPECT_EQ(waitingLineText(65024, 204800, std::chrono::seconds(12), 80),
            "waiting for the printer: 12 s, 65024 / 204800 B");
  EXPECT_EQ(waitingLineText(65024, 204800, std::chrono::seconds(12), 30),
            "waiting for the printer: 12 s");
  EXPECT_EQ(waitingLineText(0, 0, std::chrono::seconds(3), 80), "waiting for the printer: 3 s");
}

// A printer that takes nothing for two seconds stalls: the live line counts the wait with what
// went, a plain report tells once when it began and once how long it lasted, JSON tells both as
// events; a printer that goes on taking data slowly is no stall.
TEST(Reporter, StallIsToldOnceItLasts) {
  using std::chrono::milliseconds;
  struct Case {
    Reporter::Mode mode;
    std::vector<std::string> told;
    int lines;  // the stall's and the count's once it went on
  };
  const Case cases[] = {
      {Reporter::Mode::Plain,
       {"waiting for the printer: 65024 / 204800 bytes\n", "waited 14 s for the printer\n"},
       3},
      {Reporter::Mode::Live, {"\rwaiting for the printer: 13 s, 65024 / 204800 B\x1b[K"}, 0},
      {Reporter::Mode::Json,
       {R"({"event":"waiting","sent":65024,"total":204800})"
        "\n",
        R"({"event":"waited","seconds":14})"
        "\n"},
       3},
      {Reporter::Mode::Quiet, {}, 0},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    auto now = std::chrono::steady_clock::time_point{};
    Reporter reporter(
        c.mode, out, [&now] { return now; }, [] { return 80; });
    reporter.start("binary", "LPT1");
    // Slow but moving: no stall.
    for (std::int64_t sent = 1024; sent <= 65024; sent += 1000) {
      now += milliseconds(1500);
      reporter.waiting(sent, 204800);
    }
    out.str("");
    for (int tick = 0; tick < 280; ++tick) {  // 14 s, told every 50 ms
      now += milliseconds(50);
      reporter.waiting(65024, 204800);
    }
    reporter.progress(66048, 204800);
    const std::string text = out.str();
    for (const auto& line : c.told) EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.lines) << text;
  }
}

}  // namespace
}  // namespace vorn::cli
