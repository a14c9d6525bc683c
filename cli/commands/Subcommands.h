#pragma once

#include <CLI/CLI.hpp>

#include "cli/ExitCodes.h"
#include "download/Session.h"

namespace vorn::cli {

// What `main` owns for the one subcommand that runs: the program's session and its exit code.
struct CommandRun {
  download::Session session;
  int exitCode = kAllSent;
};

// Each adds its subcommands to `app` with their options and a callback that runs the one given
// once the whole command line has parsed, leaving the program's exit code in `run`.

// ports, fonts
void addListingCommands(CLI::App& app, CommandRun& run);
// firmware, dl-firmware
void addFirmwareCommands(CLI::App& app, CommandRun& run);
// binary, table
void addFileCommands(CLI::App& app, CommandRun& run);
// font
void addFontCommand(CLI::App& app, CommandRun& run);
// command
void addPrinterCommand(CLI::App& app, CommandRun& run);
// inspect
void addDecodeCommand(CLI::App& app, CommandRun& run);
// watch, with the sending subcommands under it
void addWatchCommand(CLI::App& app, CommandRun& run);

}  // namespace vorn::cli
