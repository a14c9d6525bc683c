/*
 * Registers the `font` subcommand, which sends an installed TrueType font, named as `vorn fonts`
 * lists it, under a slot through runTransfer with the common transfer options.
 */
#include <memory>
#include <string>

#include "cli/CommandNames.h"
#include "cli/commands/Subcommands.h"
#include "cli/commands/TransferOptionGroup.h"

namespace vorn::cli {

void addFontCommand(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("font", "Send an installed TrueType font under a slot");
  auto name = std::make_shared<std::string>();
  auto slot = std::make_shared<std::string>();
  command->add_option("NAME", *name, "As `vorn fonts` lists it: \"DejaVu Sans (TrueType)\"")
      ->required();
  command->add_option("--slot", *slot, "TA .. TZ")->required();
  const auto options = addTransferOptions(*command);
  command->callback([options, name, slot, &run] {
    run.exitCode =
        runTransfer(run.session, *options,
                    {"font", {}, {}, [name, slot](const download::OperatorWindow& window) {
                       return sendInstalledFont(window, *name, *slot);
                     }});
  });
}

}  // namespace vorn::cli
