#pragma once

#include <exception>
#include <ostream>

namespace vorn::app {

// The exit code after a fault of the program itself.
inline constexpr int kInternalErrorExit = 70;

// Tells an exception that reached the top of the program: one line on `err`, "vorn-download:
// internal error: <what>", and the error box where a display can show it (never offscreen, where
// nobody could dismiss it). Returns kInternalErrorExit.
int reportInternalError(std::exception_ptr error, std::ostream& err);

}  // namespace vorn::app
