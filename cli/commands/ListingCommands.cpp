/*
 * Registers `ports` and `fonts`, which list the port choices and the installed TrueType fonts as
 * text or as JSON lines. Each one makes its own native platform only when its callback runs.
 */
#include <iostream>
#include <memory>

#include "cli/Listings.h"
#include "cli/commands/Subcommands.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {

namespace {

// --json on a listing; shared, so that the callback keeps it alive.
std::shared_ptr<bool> addJsonFlag(CLI::App& command) {
  auto json = std::make_shared<bool>(false);
  command.add_flag("--json", *json, "One JSON object a line instead of text");
  return json;
}

ListingFormat formatOf(bool json) {
  return json ? ListingFormat::Json : ListingFormat::Text;
}

}  // namespace

void addListingCommands(CLI::App& app, CommandRun& run) {
  auto* ports =
      app.add_subcommand("ports", "Each port choice, the device it maps to, present or not");
  // The init-capture holds the shared flag, so the parsed --json value outlives this function.
  ports->callback([&run, json = addJsonFlag(*ports)] {
    const auto platform = platform::makeNativePlatform();
    // The listing's return value becomes the program's exit code.
    run.exitCode = listPorts(*platform, std::cout, formatOf(*json));
  });
  auto* fonts =
      app.add_subcommand("fonts", "The installed TrueType fonts the font download offers");
  fonts->callback([&run, json = addJsonFlag(*fonts)] {
    const auto platform = platform::makeNativePlatform();
    run.exitCode = listFonts(*platform, std::cout, std::cerr, formatOf(*json));
  });
}

}  // namespace vorn::cli
