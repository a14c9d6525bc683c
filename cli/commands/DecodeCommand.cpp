/*
 * Registers the `inspect` subcommand. It binds the capture path and decode::InspectOptions to
 * CLI11 options, among them --expect, --max-size and --wait. When the subcommand is chosen, it
 * runs decode::runDecode on standard output and error and leaves its result as the exit code.
 */
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands/Subcommands.h"
#include "decode/RunDecode.h"

namespace vorn::cli {
namespace {

// Kept in one shared object, so the option targets and the callback refer to the same storage.
struct DecodeArguments {
  std::string capture;
  decode::InspectOptions options;
};

void addExpectOption(CLI::App& command, CLI::Option* raw, decode::InspectOptions& options) {
  command
      .add_option_function<std::string>(
          "--expect",
          [&options](const std::string& text) { options.expect = decode::parseExpectation(text); },
          "KIND:FILE - is the capture exactly this download of FILE? KIND is one of " +
              std::string(decode::kExpectKinds))
      ->check([](const std::string& text) {
        // The check parses the text only to reject it with a message; the option function parses
        // it again to store the result.
        return decode::parseExpectation(text)
                   ? std::string()
                   : "not KIND:FILE with KIND one of " + std::string(decode::kExpectKinds);
      })
      ->excludes(raw);
}

void addLimitOptions(CLI::App& command, decode::ReadLimits& limits) {
  command.add_option("--max-size", limits.maxSize, "Refuse a larger capture (1G, 300M ...)")
      ->transform(CLI::AsSizeValue(false).description(""))
      ->type_name("SIZE")
      ->default_str("1G");
  command
      .add_option_function<double>(
          "--wait",
          [&limits](double seconds) {
            // Seconds become whole milliseconds by truncation: 2.5 gives 2500, and 0.0004 gives 0.
            limits.writerWait =
                std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
          },
          "Seconds a FIFO may stay without a writer (default 5)")
      ->check(CLI::Range(0.0, 3600.0).description(""))
      ->type_name("0..3600");
}

}  // namespace

void addDecodeCommand(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand("inspect", "Decode a captured stream, frame by frame");
  // Shared with the callback, which the app keeps as long as the option functions above.
  auto arguments = std::make_shared<DecodeArguments>();
  decode::InspectOptions& options = arguments->options;
  command->add_option("CAPTURE", arguments->capture, "A capture file, or - for standard input")
      ->required();
  command->add_flag("--json", options.json, "One JSON document instead of text");
  auto* raw = command->add_flag(
      "--raw", options.raw, "The capture is a binary download: any bytes, complete, not decoded");
  addExpectOption(*command, raw, options);
  addLimitOptions(*command, options.limits);
  command->footer(
      "Complete: every byte belongs to a frame exactly as the senders write it (fixed text, CR "
      "counts, sizes without leading zeros and within their limits, slots A-Z, headers of at most "
      "71 bytes, checksums, trailers). --expect firmware|dl-firmware:IMAGE wants the leading CRs "
      "and that one frame, table|font:FILE that one frame, binary:FILE the file's bytes alone.\n"
      "Exit code 0 complete (with --expect: exactly that download), 1 not, 3 when the capture or "
      "FILE cannot be read (missing, over --max-size, a FIFO without a writer); 2 a usage "
      "error, 70 an internal error, 130, 143, 129 interrupted by SIGINT, SIGTERM, SIGHUP.");
  // The callback holds the shared_ptr, so the arguments stay alive after addDecodeCommand returns;
  // run is taken by reference and must outlive the app.
  command->callback([arguments, &run] {
    run.exitCode = decode::runDecode(arguments->capture, arguments->options, std::cout, std::cerr);
  });
}

}  // namespace vorn::cli
