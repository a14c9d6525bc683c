#pragma once

#include <CLI/CLI.hpp>

namespace vorn::cli {

// Each adds its subcommands to `app` with their options and a callback that runs the one given
// once the whole command line has parsed, leaving the program's exit code in `exitCode`.

// ports, fonts
void addListingCommands(CLI::App& app, int& exitCode);
// firmware, dl-firmware
void addFirmwareCommands(CLI::App& app, int& exitCode);
// binary, table
void addFileCommands(CLI::App& app, int& exitCode);
// font
void addFontCommand(CLI::App& app, int& exitCode);
// command
void addPrinterCommand(CLI::App& app, int& exitCode);
// inspect
void addDecodeCommand(CLI::App& app, int& exitCode);

}  // namespace vorn::cli
