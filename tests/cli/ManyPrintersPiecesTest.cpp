#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/UnitLines.h"
#include "cli/UnitRecord.h"
#include "cli/WatchMemory.h"

namespace vorn::cli {
namespace {

using platform::UsbPrinter;

std::vector<std::string> serialsOf(const std::vector<UsbPrinter>& printers) {
  std::vector<std::string> serials;
  for (const auto& printer : printers) serials.push_back(printer.instance);
  return serials;
}

// A watch's listings one after another, and the printers it sends to after each.
TEST(WatchMemory, EachSerialOnceAndAFailedOneAgainAfterItWasUnplugged) {
  const UsbPrinter a{"/dev/usb/lp0", "A"};
  const UsbPrinter b{"/dev/usb/lp1", "B"};
  const UsbPrinter aElsewhere{"/dev/usb/lp2", "A"};  // after its restart, on another node
  struct Step {
    std::vector<UsbPrinter> attached;
    std::vector<std::string> sentTo;
    const char* failed;  // the transfer to this one did not complete
  };
  const std::vector<Step> steps = {
      {{a}, {"A"}, nullptr},
      {{a, b}, {"B"}, "B"},
      {{a, b}, {}, nullptr},  // B failed but never left
      {{aElsewhere}, {}, nullptr},
      {{aElsewhere, b}, {"B"}, nullptr},  // B was unplugged and plugged in again
      {{aElsewhere, b}, {}, nullptr},
  };
  WatchMemory memory;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(serialsOf(memory.newlyAttached(steps[i].attached)), steps[i].sentTo) << "step " << i;
    if (steps[i].failed) memory.failed(steps[i].failed);
  }
}

UnitState unit(bool ended, std::int64_t sent, const std::string& outcome, int exitCode,
               const std::string& cause = "") {
  UnitState state;
  state.printer = {"/dev/usb/lp3", "SN42"};
  state.sent = sent;
  state.total = 4000;
  state.ended = ended;
  state.bytes = sent;
  state.outcome = outcome;
  state.exitCode = exitCode;
  state.cause = cause;
  return state;
}

TEST(UnitLines, EachPrinterOnALineWithItsBytesAndState) {
  const std::vector<std::pair<UnitState, std::string>> cases = {
      {unit(false, 1000, "", 0), "SN42  /dev/usb/lp3  1000 / 4000 B 25%  sending"},
      {unit(true, 4000, "completed", 0), "SN42  /dev/usb/lp3  4000 B  completed"},
      {unit(true, 300, "stopped", 5, "device gone"),
       "SN42  /dev/usb/lp3  300 / 4000 B 7%  stopped (device gone)"},
  };
  UnitState stalled = unit(false, 1000, "", 0);
  stalled.waiting = true;
  EXPECT_EQ(UnitLines::lineOf(stalled),
            "SN42  /dev/usb/lp3  1000 / 4000 B 25%  waiting for the printer");
  for (const auto& [state, line] : cases) EXPECT_EQ(UnitLines::lineOf(state), line);
}

// On a terminal the lines are drawn over the last ones; a printer that came since adds one. Each
// stays short of the last column (a wrapped line would throw the next redraw off by a row).
TEST(UnitLines, LiveLinesAreRedrawnInPlace) {
  std::ostringstream out;
  UnitLines lines(UnitLines::Mode::Live, out, [] { return 80; });
  lines.draw({unit(false, 0, "", 0)});
  lines.draw({unit(false, 2000, "", 0), unit(false, 0, "", 0)});
  EXPECT_EQ(out.str(),
            "\rSN42  /dev/usb/lp3  0 / 4000 B 0%  sending\x1b[K\n"
            "\x1b[1A"
            "\rSN42  /dev/usb/lp3  2000 / 4000 B 50%  sending\x1b[K\n"
            "\rSN42  /dev/usb/lp3  0 / 4000 B 0%  sending\x1b[K\n");

  std::ostringstream narrow;
  UnitLines(UnitLines::Mode::Live, narrow, [] { return 30; }).draw({unit(false, 0, "", 0)});
  EXPECT_EQ(narrow.str(), "\rSN42  /dev/usb/lp3  0 / 4000 \x1b[K\n");
}

TEST(UnitRecord, TimeIsUtcToTheMillisecond) {
  using namespace std::chrono;
  const sys_days day = year{2024} / May / 1;
  EXPECT_EQ(utcTimeText(day + 10h + 20min + 30s + 123ms), "2024-05-01T10:20:30.123Z");
}

}  // namespace
}  // namespace vorn::cli
