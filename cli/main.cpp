#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/DashedFileHint.h"
#include "cli/ExitCodes.h"
#include "cli/InternalError.h"
#include "cli/commands/Subcommands.h"
#include "vorn/Version.h"

namespace {

// --help and --version are no error; every mistake in the command line is the one usage code.
int parseFailure(const CLI::App& app, const CLI::ParseError& error, int argc, char** argv) {
  if (app.exit(error) == 0) return vorn::cli::kAllSent;
  for (const CLI::App* parsed : app.get_subcommands()) {
    if (const auto hint = vorn::cli::dashedFileHint(*parsed, {argv + 1, argv + argc}))
      std::cerr << "vorn: " << *hint << '\n';
  }
  return vorn::cli::kUsageError;
}

int run(int argc, char** argv) {
  CLI::App app{
      "vorn: sends firmware, fonts, code tables, raw files and commands to a printer.\n"
      "Exit codes: 0 all sent, 2 usage error, 3 file cannot be read / too large / name does not "
      "fit, 4 port cannot be opened, 5 transfer stopped, 70 internal error, 130/143/129 "
      "interrupted."};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("vorn ") + vorn::kVersion);
  // The same options on every system: on Windows, too, "/x" is a path and not the option x.
  app.allow_windows_style_options(false);

  // The subcommand given runs inside parse, from its callback, once the command line is whole.
  vorn::cli::CommandRun run;
  vorn::cli::addListingCommands(app, run);
  vorn::cli::addFirmwareCommands(app, run);
  vorn::cli::addFileCommands(app, run);
  vorn::cli::addFontCommand(app, run);
  vorn::cli::addPrinterCommand(app, run);
  vorn::cli::addDecodeCommand(app, run);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return parseFailure(app, error, argc, argv);
  }
  return run.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  return vorn::cli::runGuarded([argc, argv] { return run(argc, argv); }, std::cerr);
}
