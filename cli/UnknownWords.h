#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vorn::cli {

// Looks at the command line before it is parsed for a word that names nothing: a subcommand or
// a long option that does not exist, told with the nearest valid one ("unknown command
// 'firmwre'; did you mean 'firmware'?"), or a short option that is no option of the subcommand,
// which is most likely a file whose name begins with '-'. Nothing when every such word is known.
// `arguments` leaves out the program's name.
std::optional<std::string> unknownWordProblem(const CLI::App& app,
                                              const std::vector<std::string>& arguments);

}  // namespace vorn::cli
