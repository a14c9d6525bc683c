#include <iostream>

#include "cli/Listings.h"
#include "cli/commands/Subcommands.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {

void addListingCommands(CLI::App& app, CommandRun& run) {
  app.add_subcommand("ports", "Each port choice, the device it maps to, present or not")
      ->callback([&run] {
        const auto platform = platform::makeNativePlatform();
        run.exitCode = listPorts(*platform, std::cout);
      });
  app.add_subcommand("fonts", "The installed TrueType fonts the font download offers")
      ->callback([&run] {
        const auto platform = platform::makeNativePlatform();
        run.exitCode = listFonts(*platform, std::cout, std::cerr);
      });
}

}  // namespace vorn::cli
