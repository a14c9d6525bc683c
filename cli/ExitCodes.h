#pragma once

#include "download/Outcome.h"

namespace vorn::cli {

// The same for every subcommand; the README shows the table.
inline constexpr int kAllSent = 0;
inline constexpr int kUsageError = 2;
inline constexpr int kFileProblem = 3;
inline constexpr int kPortProblem = 4;
inline constexpr int kTransferStopped = 5;
// A fault of the program itself, told as "vorn: internal error: <what>".
inline constexpr int kInternalError = 70;

// A signal that asked the program to stop gives 128 plus its number (130 for SIGINT, 143 for
// SIGTERM), whatever the operation made of it.
int exitCodeFor(download::Outcome outcome, int interruptSignal);

}  // namespace vorn::cli
