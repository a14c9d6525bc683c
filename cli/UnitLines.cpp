#include "cli/UnitLines.h"

#include <ostream>

#include "cli/LiveLine.h"

namespace vorn::cli {
namespace {

std::string bytesText(const UnitState& unit) {
  if (unit.ended && unit.completed()) return std::to_string(unit.bytes) + " B";
  const std::int64_t sent = unit.ended ? unit.bytes : unit.sent;
  if (unit.total <= 0) return std::to_string(sent) + " B";
  return std::to_string(sent) + " / " + std::to_string(unit.total) + " B " +
         std::to_string(sent * 100 / unit.total) + "%";
}

std::string stateText(const UnitState& unit) {
  if (!unit.ended) return unit.waiting ? "waiting for the printer" : "sending";
  if (unit.completed() || unit.cause.empty()) return unit.outcome;
  return unit.outcome + " (" + unit.cause + ")";
}

}  // namespace

std::string UnitLines::lineOf(const UnitState& unit) {
  return unit.printer.instance + "  " + unit.printer.device + "  " + bytesText(unit) + "  " +
         stateText(unit);
}

// Back to the first line drawn, then each line over the old one; a printer that came since gets a
// line below. Each line stays short of the last column: one that wrapped would take two rows and
// the next redraw would start too low.
void UnitLines::draw(const std::vector<UnitState>& units) {
  if (mode_ != Mode::Live) return;
  if (drawn_ > 0) out_ << "\x1b[" << drawn_ << 'A';
  const int columns = columns_();
  for (const UnitState& unit : units) {
    out_ << '\r' << fittedToTerminal(lineOf(unit), columns) << "\x1b[K\n";
  }
  out_ << std::flush;
  drawn_ = units.size();
}

void UnitLines::ended(const UnitState& unit) {
  if (mode_ == Mode::Live) return;
  if (mode_ == Mode::Quiet && unit.completed()) return;
  out_ << lineOf(unit) << '\n' << std::flush;
}

void UnitLines::summary(std::size_t completed, std::size_t printers) {
  if (mode_ == Mode::Quiet && completed == printers) return;
  out_ << "vorn: " << completed << " of " << printers << " printers completed\n" << std::flush;
}

}  // namespace vorn::cli
