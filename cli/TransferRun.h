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
  bool waitForRestart = false;        // after a DL-mode image, also when no terminal shows it
  bool allUsb = false;                // every attached USB printer of the maker at once
  bool watch = false;                 // each printer as it is plugged in, until interrupted
  std::optional<std::string> record;  // a file that gets one JSON line per printer
};

using Operation = std::function<download::Outcome(const download::OperatorWindow&)>;

// What a subcommand sends: its name, the file it sends (for the record), what the window is told
// first (the file, as the file dialog would), and the operation.
struct TransferJob {
  std::string name;
  std::optional<std::string> file;
  std::function<void(TerminalWindow&)> prepare;
  Operation operation;
};

// Runs the job on the real machine as the options say (one port, every USB printer, or a watch),
// reporting as it goes; returns the exit code. Catches Ctrl-C, SIGTERM and SIGHUP for the run:
// the operation then stops with its count and the code is 128 plus the signal.
int runTransfer(download::Session& session, const TransferOptions& options, const TransferJob& job);

// After a DL-mode image the printer restarts: told (and counted down on a terminal), waited for
// even off a terminal, or left untold where many printers are programmed at once.
enum class RestartNotice { Untold, Told, Awaited };

// The job in a window on `port`, from its start event to its last; returns the exit code.
int runInWindow(platform::Platform& platform, download::Session& session, const PortTarget& port,
                Reporter& reporter, platform::QuestionBox& questions, const TransferJob& job,
                RestartNotice restart = RestartNotice::Untold);

}  // namespace vorn::cli
