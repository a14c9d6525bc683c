#pragma once

#include <functional>
#include <ostream>

namespace vorn::cli {

// Runs the program's body; an exception that reaches this far is told in one line, "vorn: internal
// error: <what>", and ends the program with kInternalError instead of an abort.
int runGuarded(const std::function<int()>& body, std::ostream& err);

}  // namespace vorn::cli
