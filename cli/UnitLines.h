#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/UnitStatus.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {

// What a person sees of many printers at once, on standard error: on a terminal one line per
// printer (serial number, device, bytes, state) redrawn in place; otherwise a line per printer as
// it ends, only the failed ones when quiet; and a summary at the end.
class UnitLines {
 public:
  enum class Mode { Live, Plain, Quiet };

  using Columns = std::function<int()>;

  UnitLines(Mode mode, std::ostream& out, Columns columns = platform::standardErrorColumns)
      : mode_(mode), out_(out), columns_(std::move(columns)) {}

  // Every printer so far, in the order they started: live, their lines drawn again.
  void draw(const std::vector<UnitState>& units);
  // A printer whose transfer ended; told once.
  void ended(const UnitState& unit);
  // "3 of 4 printers completed"
  void summary(std::size_t completed, std::size_t printers);

  // The line of one printer, as either mode shows it.
  static std::string lineOf(const UnitState& unit);

 private:
  Mode mode_;
  std::ostream& out_;
  Columns columns_;
  std::size_t drawn_ = 0;  // live lines on the screen, above the cursor
};

}  // namespace vorn::cli
