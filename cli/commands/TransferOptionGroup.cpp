#include "cli/commands/TransferOptionGroup.h"

#include <map>
#include <utility>

namespace vorn::cli {
namespace {

// An empty path would leave the port its own device: the real parallel port.
CLI::Validator namesAFile() {
  return CLI::Validator(
      [](const std::string& path) {
        return path.empty() ? std::string("an empty path names no printer; give a file or device")
                            : std::string();
      },
      "PATH");
}

}  // namespace

std::shared_ptr<TransferOptions> addTransferOptions(CLI::App& command) {
  auto options = std::make_shared<TransferOptions>();
  auto* target = command.add_option_group("where", "The printer (one of the two)");
  target->add_option("--port", options->port,
                     "A port choice: USB, LPT1, COM1 .. COM8 (any case; \"COM3 115200\" too)");
  target
      ->add_option("--to", options->to,
                   "Any file or device as the printer: a capture file, a FIFO, /dev/usb/lp1; "
                   "a terminal is driven as a serial port")
      ->check(namesAFile());
  target->require_option(1);
  command.add_flag("--quiet,-q", options->quiet, "Tell failures only");
  command.add_flag("--json", options->json, "One JSON object per event on standard output");
  const std::map<std::string, StallAnswers::Policy> policies{{"stop", StallAnswers::Policy::Stop},
                                                             {"wait", StallAnswers::Policy::Wait}};
  command
      .add_option("--on-stall", options->onStall,
                  "Answer to the stall question when standard input is no terminal")
      ->transform(CLI::CheckedTransformer(policies, CLI::ignore_case).description(""))
      ->type_name("stop|wait")
      ->default_str("stop");
  return options;
}

std::function<void(TerminalWindow&)> withFile(std::shared_ptr<const std::string> path) {
  return [path = std::move(path)](TerminalWindow& window) { window.setFile(*path); };
}

}  // namespace vorn::cli
