#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/CommandNames.h"
#include "cli/DashedFileHint.h"
#include "cli/ExitCodes.h"
#include "cli/InternalError.h"
#include "cli/Listings.h"
#include "cli/TransferRun.h"
#include "decode/RunDecode.h"
#include "download/BinaryFileDownload.h"
#include "download/DlModeDownload.h"
#include "download/FirmwareDownload.h"
#include "download/FontCodeTableDownload.h"
#include "download/TrueTypeFontDownload.h"
#include "platform/NativePlatform.h"
#include "vorn/Version.h"

namespace {

using vorn::cli::StallAnswers;
using vorn::cli::TerminalWindow;
using vorn::cli::TransferOptions;

// An empty path would leave the port its own device: the real parallel port.
CLI::Validator namesAFile() {
  return CLI::Validator(
      [](const std::string& path) {
        return path.empty() ? std::string("an empty path names no printer; give a file or device")
                            : std::string();
      },
      "PATH");
}

void addTransferOptions(CLI::App* command, TransferOptions& options) {
  auto* target = command->add_option_group("where", "The printer (one of the two)");
  target->add_option("--port", options.port,
                     "A port choice: USB, LPT1, COM1 .. COM8 (any case; \"COM3 115200\" too)");
  target
      ->add_option("--to", options.to,
                   "Any file or device as the printer: a capture file, a FIFO, /dev/usb/lp1; "
                   "a terminal is driven as a serial port")
      ->check(namesAFile());
  target->require_option(1);
  command->add_flag("--quiet,-q", options.quiet, "Tell failures only");
  command->add_flag("--json", options.json, "One JSON object per event on standard error");
  const std::map<std::string, StallAnswers::Policy> policies{{"stop", StallAnswers::Policy::Stop},
                                                             {"wait", StallAnswers::Policy::Wait}};
  command
      ->add_option("--on-stall", options.onStall,
                   "Answer to the stall question when standard input is no terminal")
      ->transform(CLI::CheckedTransformer(policies, CLI::ignore_case))
      ->default_str("stop");
}

CLI::App* addInspectCommand(CLI::App& app, std::string& capture,
                            vorn::decode::InspectOptions& options) {
  auto* inspect = app.add_subcommand("inspect", "Decode a captured stream, frame by frame");
  inspect->add_option("CAPTURE", capture, "A capture file, or - for standard input")->required();
  inspect->add_flag("--json", options.json, "One JSON document instead of text");
  auto* raw = inspect->add_flag(
      "--raw", options.raw, "The capture is a binary download: any bytes, complete, not decoded");
  inspect
      ->add_option_function<std::string>(
          "--expect",
          [&options](const std::string& text) {
            options.expect = vorn::decode::parseExpectation(text);
          },
          "KIND:FILE - is the capture exactly this download of FILE? KIND is one of " +
              std::string(vorn::decode::kExpectKinds))
      ->check([](const std::string& text) {
        return vorn::decode::parseExpectation(text)
                   ? std::string()
                   : "not KIND:FILE with KIND one of " + std::string(vorn::decode::kExpectKinds);
      })
      ->excludes(raw);
  inspect
      ->add_option("--max-size", options.limits.maxSize, "Refuse a larger capture (1G, 300M ...)")
      ->transform(CLI::AsSizeValue(false))
      ->default_str("1G");
  inspect
      ->add_option_function<double>(
          "--wait",
          [&options](double seconds) {
            options.limits.writerWait =
                std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
          },
          "Seconds a FIFO may stay without a writer (default 5)")
      ->check(CLI::Range(0.0, 3600.0));
  inspect->footer(
      "Complete: every byte belongs to a frame exactly as the senders write it (fixed text, CR "
      "counts, sizes without leading zeros and within their limits, slots A-Z, headers of at most "
      "71 bytes, checksums, trailers). --expect firmware|dl-firmware:IMAGE wants the leading CRs "
      "and that one frame, table|font:FILE that one frame, binary:FILE the file's bytes alone.\n"
      "Exit code 0 complete (with --expect: exactly that download), 1 not, 3 when the capture or "
      "FILE cannot be read (missing, over --max-size, a FIFO without a writer).");
  return inspect;
}

int run(int argc, char** argv) {
  CLI::App app{
      "vorn: sends firmware, fonts, code tables, raw files and commands to a printer.\n"
      "Exit codes: 0 all sent, 2 usage error, 3 file cannot be read / too large / name does not "
      "fit, 4 port cannot be opened, 5 transfer stopped, 70 internal error, 130/143/129 "
      "interrupted."};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("vorn ") + vorn::kVersion);
  // The same options on every system: on Windows, too, "/x" is a path and not the option x.
  app.allow_windows_style_options(false);
  TransferOptions options;
  std::string file;
  std::string slot;
  std::string fontName;
  int packetSize = vorn::download::kDefaultFirmwarePacketSize;
  std::vector<std::string> commandWords;
  int code = vorn::cli::kAllSent;
  vorn::download::Session session;

  auto* ports =
      app.add_subcommand("ports", "Each port choice, the device it maps to, present or not");
  auto* fonts =
      app.add_subcommand("fonts", "The installed TrueType fonts the font download offers");

  auto* firmware = app.add_subcommand("firmware", "Send a firmware image");
  firmware->add_option("IMAGE", file, "The image")->required();
  firmware->add_option("--packet-size", packetSize, "Bytes per write")
      ->check(CLI::Range(1, 2048))
      ->capture_default_str();
  addTransferOptions(firmware, options);

  auto* dlFirmware = app.add_subcommand("dl-firmware", "Send a DL-mode image of at most 256 KiB");
  dlFirmware->add_option("IMAGE", file, "The image")->required();
  addTransferOptions(dlFirmware, options);

  auto* binary = app.add_subcommand("binary", "Send any file unchanged");
  binary->add_option("FILE", file, "The file")->required();
  addTransferOptions(binary, options);

  auto* table = app.add_subcommand("table", "Send a font code table under a slot");
  table->add_option("FILE", file, "The table")->required();
  table->add_option("--slot", slot, "TA .. TZ")->required();
  addTransferOptions(table, options);

  auto* font = app.add_subcommand("font", "Send an installed TrueType font under a slot");
  font->add_option("NAME", fontName, "As `vorn fonts` lists it: \"DejaVu Sans (TrueType)\"")
      ->required();
  font->add_option("--slot", slot, "TA .. TZ")->required();
  addTransferOptions(font, options);

  auto* command = app.add_subcommand("command", "Send a printer command");
  command->add_option("WORDS", commandWords, vorn::cli::commandUsage())->required();
  addTransferOptions(command, options);

  std::string capture;
  vorn::decode::InspectOptions inspectOptions;
  auto* decodeCommand = addInspectCommand(app, capture, inspectOptions);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version are no error; every mistake in the command line is the one usage code.
    if (app.exit(error) == 0) return vorn::cli::kAllSent;
    for (const CLI::App* parsed : app.get_subcommands()) {
      if (const auto hint = vorn::cli::dashedFileHint(*parsed, {argv + 1, argv + argc}))
        std::cerr << "vorn: " << *hint << '\n';
    }
    return vorn::cli::kUsageError;
  }

  if (decodeCommand->parsed())
    return vorn::decode::runDecode(capture, inspectOptions, std::cout, std::cerr);

  if (ports->parsed() || fonts->parsed()) {
    const auto platform = vorn::platform::makeNativePlatform();
    if (ports->parsed()) return vorn::cli::listPorts(*platform, std::cout);
    return vorn::cli::listFonts(*platform, std::cout, std::cerr);
  }
  using Window = const vorn::download::OperatorWindow;
  const auto withFile = [&file](TerminalWindow& terminal) { terminal.setFile(file); };
  if (firmware->parsed()) {
    code = vorn::cli::runTransfer(session, options, "firmware", withFile, [&](Window& window) {
      return vorn::download::downloadFirmware(window, packetSize);
    });
  } else if (dlFirmware->parsed()) {
    code = vorn::cli::runTransfer(session, options, "dl-firmware", withFile, [](Window& window) {
      return vorn::download::downloadDlFirmware(window);
    });
  } else if (binary->parsed()) {
    code = vorn::cli::runTransfer(session, options, "binary", withFile, [](Window& window) {
      return vorn::download::downloadBinaryFile(window);
    });
  } else if (table->parsed()) {
    code = vorn::cli::runTransfer(session, options, "table", withFile, [&slot](Window& window) {
      return vorn::download::downloadFontCodeTable(window, slot);
    });
  } else if (font->parsed()) {
    code = vorn::cli::runTransfer(session, options, "font", {}, [&](Window& window) {
      return vorn::cli::sendInstalledFont(window, fontName, slot);
    });
  } else if (command->parsed()) {
    if (const auto problem = vorn::cli::commandWordsProblem(commandWords)) {
      std::cerr << "vorn: " << *problem << '\n';
      return vorn::cli::kUsageError;
    }
    code = vorn::cli::runTransfer(session, options, "command", {}, [&commandWords](Window& window) {
      return vorn::cli::sendCommandWords(window, commandWords);
    });
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  return vorn::cli::runGuarded([argc, argv] { return run(argc, argv); }, std::cerr);
}
