/*
 * Registers the watch subcommand. It nests under itself the same sender subcommands that the top
 * level has, and all of them share one CommandRun. Its footer sets out how repeated plugging,
 * stalls, Ctrl-C, --record and the exit code are handled.
 */
#include "cli/commands/Subcommands.h"

namespace vorn::cli {

void addWatchCommand(CLI::App& app, CommandRun& run) {
  auto* watch = app.add_subcommand(
      "watch", "Send to each USB printer of the maker as it is plugged in, until Ctrl-C");
  // Exactly one nested sender must follow watch, so a bare "watch" fails parsing.
  watch->require_subcommand(1);
  addFirmwareCommands(*watch, run);
  addFileCommands(*watch, run);
  addFontCommand(*watch, run);
  addPrinterCommand(*watch, run);
  watch->footer(
      "Each printer is sent to once, known by its serial number: one that restarts after its "
      "download is left alone; one whose transfer did not complete is tried again once it was "
      "unplugged and plugged in again. Several printers are sent to at once. Nobody is asked "
      "anything: a stall gets the --on-stall answer (stop unless told wait). Ctrl-C stops the "
      "transfers under way with their counts. --record FILE appends one JSON line per printer. "
      "Exit code 0 when every printer sent to completed, else the worst one's.");
}

}  // namespace vorn::cli
