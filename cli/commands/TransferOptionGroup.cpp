/*
 * Adds the shared transfer options to a sending subcommand and wires up its callback.
 * addTransferOptions builds a shared TransferOptions and gives the where-to-send group only to
 * commands not under watch. sendFileWhenChosen runs runTransfer on the program's session with the
 * command's name, file path, window setup and operation. The options object is shared with the
 * callbacks, so it lives as long as the app does.
 */
#include "cli/commands/TransferOptionGroup.h"

#include <utility>

#include "platform/TextCase.h"

namespace vorn::cli {
namespace {

// An empty path would leave the port its own device: the real parallel port.
CLI::Validator namesAFile() {
  return CLI::Validator(
      [](const std::string& path) {
        // An empty string from a CLI11 check means the value is valid; any other text is the error
        // shown.
        return path.empty() ? std::string("an empty path names no printer; give a file or device")
                            : std::string();
      },
      "");
}

// "stop" or "wait" in any case; the message names both.
CLI::Validator stallAnswer() {
  return CLI::Validator(
      [](std::string& answer) {
        for (const char* known : {"stop", "wait"}) {
          if (!platform::equalsIgnoringCase(answer, known)) continue;
          answer = known;
          return std::string();
        }
        return "'" + answer + "' is neither stop nor wait";
      },
      "");
}

// A subcommand of `vorn watch` sends to each printer plugged in, never to a port named.
bool isWatched(const CLI::App& command) {
  return command.get_parent() != nullptr && command.get_parent()->get_name() == "watch";
}

void addWhereOptions(CLI::App& command, TransferOptions& options) {
  auto* target = command.add_option_group("where", "The printer (one of the three)");
  target->add_option("--port", options.port,
                     "A port choice: USB, LPT1, COM1 .. COM8 (any case; \"COM3 115200\" too)");
  target
      ->add_option("--to", options.to,
                   "Any file or device as the printer: a capture file, a FIFO, /dev/usb/lp1; "
                   "a terminal is driven as a serial port")
      ->type_name("PATH")
      ->check(namesAFile());
  target->add_flag("--all-usb", options.allUsb,
                   "Every USB printer of the maker attached now, each in parallel (see --record)");
  // At most one; naming none is told by the run, in the program's words.
  target->require_option(0, 1);
}

void addOutputOptions(CLI::App& command, const std::shared_ptr<TransferOptions>& options) {
  command.add_flag("--quiet,-q", options->quiet, "Tell failures only");
  command.add_flag("--json", options->json, "One JSON object per event on standard output");
  command
      .add_option_function<std::string>(
          "--on-stall",
          [options](const std::string& answer) {
            options->onStall =
                answer == "wait" ? StallAnswers::Policy::Wait : StallAnswers::Policy::Stop;
          },
          "Answer to the stall question when standard input is no terminal, and for every "
          "printer of --all-usb and watch")
      ->transform(stallAnswer())
      ->type_name("stop|wait")
      ->default_str("stop");
  auto* record = command.add_option("--record", options->record,
                                    "Append one JSON line per printer to FILE as each one ends");
  record->type_name("FILE")->check(namesAFile());
  // Outside watch, --record is accepted only together with --all-usb; under watch there is no
  // --all-usb, so --record stands alone.
  if (!options->watch) record->needs("--all-usb");
}

}  // namespace

std::shared_ptr<TransferOptions> addTransferOptions(CLI::App& command) {
  auto options = std::make_shared<TransferOptions>();
  // Under watch the printers come from being plugged in, so no --port, --to or --all-usb is added.
  if (isWatched(command)) {
    options->watch = true;
  } else {
    addWhereOptions(command, *options);
  }
  addOutputOptions(command, options);
  return options;
}

std::function<void(TerminalWindow&)> withFile(std::shared_ptr<const std::string> path) {
  // The lambda holds its own shared_ptr to the path and sets the window's file only when the
  // transfer runs, after parsing has filled the path.
  return [path = std::move(path)](TerminalWindow& window) { window.setFile(*path); };
}

std::shared_ptr<TransferOptions> sendFileWhenChosen(CLI::App& command, CommandRun& run,
                                                    std::shared_ptr<const std::string> path,
                                                    Operation operation) {
  const auto options = addTransferOptions(command);
  // The command's name is captured now and becomes the job's name, which a record writes as
  // "operation".
  command.callback([options, path = std::move(path), operation = std::move(operation),
                    name = command.get_name(), &run] {
    run.exitCode = runTransfer(run.session, *options, {name, *path, withFile(path), operation});
  });
  return options;
}

}  // namespace vorn::cli
