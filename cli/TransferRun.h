#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/StallAnswers.h"
#include "cli/TerminalWindow.h"
#include "download/Outcome.h"

namespace vorn::cli {

// The options every subcommand that writes to the printer takes.
struct TransferOptions {
  std::optional<std::string> port;  // a port choice ("LPT1", "com3")
  std::optional<std::string> to;    // or any file or device
  bool quiet = false;
  bool json = false;
  StallAnswers::Policy onStall = StallAnswers::Policy::Stop;
  bool waitForRestart = false;  // after a DL-mode image, also when no terminal shows it
};

using Operation = std::function<download::Outcome(const download::OperatorWindow&)>;

// Runs one operation of `session` on the real machine as the options say, reporting as it goes;
// returns the exit code. Catches Ctrl-C, SIGTERM and SIGHUP for the run: the operation then stops
// with its count and the code is 128 plus the signal.
int runTransfer(download::Session& session, const TransferOptions& options, std::string_view name,
                const std::function<void(TerminalWindow&)>& prepare, const Operation& operation);

}  // namespace vorn::cli
