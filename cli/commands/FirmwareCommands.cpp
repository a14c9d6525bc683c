/*
 * Registers `firmware` and `dl-firmware`. Both hand their image path and download call to
 * sendFileWhenChosen, which adds the transfer options and runs the transfer when the subcommand is
 * chosen.
 */
#include <memory>
#include <string>

#include "cli/commands/Subcommands.h"
#include "cli/commands/TransferOptionGroup.h"
#include "download/DlModeDownload.h"
#include "download/FirmwareDownload.h"

namespace vorn::cli {
namespace {

void addFirmware(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("firmware", "Send a firmware image");
  auto image = std::make_shared<std::string>();
  // It starts at the default, so an unset --packet-size keeps that value; capture_default_str
  // shows it in the help.
  auto packetSize = std::make_shared<int>(download::kDefaultFirmwarePacketSize);
  command->add_option("IMAGE", *image, "The image")->required();
  command->add_option("--packet-size", *packetSize, "Bytes per write")
      ->check(CLI::Range(1, 2048).description(""))
      ->type_name("1..2048")
      ->capture_default_str();
  // The operation reads *packetSize only when it runs, after parsing has stored the option.
  sendFileWhenChosen(*command, run, image, [packetSize](const download::OperatorWindow& window) {
    return download::downloadFirmware(window, *packetSize);
  });
}

void addDlFirmware(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("dl-firmware", "Send a DL-mode image of at most 256 KiB");
  auto image = std::make_shared<std::string>();
  command->add_option("IMAGE", *image, "The image")->required();
  // The returned options are the same object the callback uses, so the flag added after this call
  // still reaches the transfer.
  const auto options = sendFileWhenChosen(
      *command, run, image,
      [](const download::OperatorWindow& window) { return download::downloadDlFirmware(window); });
  command->add_flag("--wait-restart", options->waitForRestart,
                    "With --port or --to: wait for the printer's restart (5 s) also when no "
                    "terminal counts it down");
}

}  // namespace

void addFirmwareCommands(CLI::App& app, CommandRun& run) {
  addFirmware(app, run);
  addDlFirmware(app, run);
}

}  // namespace vorn::cli
