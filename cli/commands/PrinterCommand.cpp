/*
 * Registers `command`, which checks its words after parsing and then sends them as a printer
 * command through runTransfer with the common transfer options.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandNames.h"
#include "cli/ExitCodes.h"
#include "cli/commands/Subcommands.h"
#include "cli/commands/TransferOptionGroup.h"

namespace vorn::cli {

void addPrinterCommand(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("command", "Send a printer command");
  auto words = std::make_shared<std::vector<std::string>>();
  command->add_option("WORDS", *words, commandUsage())->required();
  const auto options = addTransferOptions(*command);
  command->callback([options, words, &run] {
    // The words are checked in the callback, after parsing, so a bad word leaves the usage error
    // code and no transfer is started.
    if (const auto problem = commandWordsProblem(*words)) {
      std::cerr << "vorn: " << *problem << '\n';
      run.exitCode = kUsageError;
      return;
    }
    run.exitCode = runTransfer(run.session, *options,
                               {"command", {}, {}, [words](const download::OperatorWindow& window) {
                                  return sendCommandWords(window, *words);
                                }});
  });
}

}  // namespace vorn::cli
