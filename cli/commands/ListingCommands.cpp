#include <iostream>

#include "cli/Listings.h"
#include "cli/commands/Subcommands.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {

void addListingCommands(CLI::App& app, int& exitCode) {
  app.add_subcommand("ports", "Each port choice, the device it maps to, present or not")
      ->callback([&exitCode] {
        const auto platform = platform::makeNativePlatform();
        exitCode = listPorts(*platform, std::cout);
      });
  app.add_subcommand("fonts", "The installed TrueType fonts the font download offers")
      ->callback([&exitCode] {
        const auto platform = platform::makeNativePlatform();
        exitCode = listFonts(*platform, std::cout, std::cerr);
      });
}

}  // namespace vorn::cli
