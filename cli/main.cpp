#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "cli/ExitCodes.h"
#include "cli/HelpFormatter.h"
#include "cli/InternalError.h"
#include "cli/UnknownWords.h"
#include "cli/commands/Subcommands.h"
#include "vorn/Version.h"

namespace {

constexpr const char* kDescription =
    "Sends firmware, fonts, code tables, raw files and commands to a printer.";

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0    all sent (inspect: complete; with --expect: exactly that download)\n"
    "  1    inspect only: not complete, or not the expected download\n"
    "  2    usage error: an unknown command, option, port or command word\n"
    "  3    the file cannot be read, is too large, or its name or slot does not fit\n"
    "  4    the port cannot be opened (absent, busy, access refused, no CTS)\n"
    "  5    the transfer stopped (lost data, a stall, the operator's No)\n"
    "  70   internal error: a fault of the program itself\n"
    "  130, 143, 129  interrupted by SIGINT, SIGTERM, SIGHUP";

// The name the program was started by, without its folder, as help and usage show it.
std::string programName(const std::string& typed) {
  const auto folderEnd = typed.find_last_of("/\\");
  return folderEnd == std::string::npos ? typed : typed.substr(folderEnd + 1);
}

// --help and --version are no error; every mistake in the command line is the one usage code.
int parseFailure(const CLI::App& app, const CLI::ParseError& error) {
  if (error.get_exit_code() == 0) return app.exit(error);
  std::string help = app.get_name();
  for (const CLI::App* command : app.get_subcommands()) help += " " + command->get_name();
  std::cerr << "vorn: " << error.what() << "; see " << help << " --help\n";
  return vorn::cli::kUsageError;
}

int run(int argc, char** argv) {
  CLI::App app{kDescription, programName(argc > 0 ? argv[0] : "vorn")};
  // Before the subcommands are added: each takes its own copy.
  app.formatter(std::make_shared<vorn::cli::HelpFormatter>());
  app.footer(kExitCodes);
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
  vorn::cli::addWatchCommand(app, run);
  if (const auto problem = vorn::cli::unknownWordProblem(app, {argv + 1, argv + argc})) {
    std::cerr << "vorn: " << *problem << '\n';
    return vorn::cli::kUsageError;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return parseFailure(app, error);
  }
  return run.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  return vorn::cli::runGuarded([argc, argv] { return run(argc, argv); }, std::cerr);
}
