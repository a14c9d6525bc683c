#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>

#include "cli/TerminalWindow.h"
#include "cli/TransferRun.h"
#include "cli/commands/Subcommands.h"

namespace vorn::cli {

// The options every subcommand that sends to the printer takes, after its own: where (--port or
// --to), --quiet, --json, --on-stall. Shared, so that the subcommand's callback keeps them alive.
std::shared_ptr<TransferOptions> addTransferOptions(CLI::App& command);

// Hands the file named on the command line to the window, as the file dialog would.
std::function<void(TerminalWindow&)> withFile(std::shared_ptr<const std::string> path);

// Gives a subcommand that sends a file the transfer options, after its own, and a callback that
// sends the file `path` names with `operation`, leaving the exit code in `run`.
std::shared_ptr<TransferOptions> sendFileWhenChosen(CLI::App& command, CommandRun& run,
                                                    std::shared_ptr<const std::string> path,
                                                    Operation operation);

}  // namespace vorn::cli
