#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vorn::cli {

// A file name that begins with '-' is taken for an option. When a command line that failed to
// parse holds such a word, before any "--", that `command` knows as no option: how to write it
// ("./-x.bin", or after "--"). Nothing otherwise.
std::optional<std::string> dashedFileHint(const CLI::App& command,
                                          const std::vector<std::string>& arguments);

}  // namespace vorn::cli
