/*
 * Registers the `binary` and `table` sending subcommands. Each binds its file path, and for table
 * its slot, in shared strings, then lets sendFileWhenChosen add the transfer options and run the
 * download when the subcommand is chosen.
 */
#include <memory>
#include <string>

#include "cli/commands/Subcommands.h"
#include "cli/commands/TransferOptionGroup.h"
#include "download/BinaryFileDownload.h"
#include "download/FontCodeTableDownload.h"

namespace vorn::cli {
namespace {

void addBinary(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("binary", "Send any file unchanged");
  auto file = std::make_shared<std::string>();
  command->add_option("FILE", *file, "The file")->required();
  sendFileWhenChosen(*command, run, file, [](const download::OperatorWindow& window) {
    return download::downloadBinaryFile(window);
  });
}

void addTable(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("table", "Send a font code table under a slot");
  auto file = std::make_shared<std::string>();
  // Shared, so the operation lambda kept by the callback still reads the parsed slot when the
  // transfer runs.
  auto slot = std::make_shared<std::string>();
  command->add_option("FILE", *file, "The table")->required();
  command->add_option("--slot", *slot, "TA .. TZ")->required();
  // The slot is read through the pointer when the download runs, after parsing has filled it; here
  // it is passed on without a check.
  sendFileWhenChosen(*command, run, file, [slot](const download::OperatorWindow& window) {
    return download::downloadFontCodeTable(window, *slot);
  });
}

}  // namespace

void addFileCommands(CLI::App& app, CommandRun& run) {
  addBinary(app, run);
  addTable(app, run);
}

}  // namespace vorn::cli
