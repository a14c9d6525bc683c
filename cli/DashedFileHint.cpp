#include "cli/DashedFileHint.h"

#include <algorithm>
#include <cctype>

namespace vorn::cli {
namespace {

// "-x.bin" but not "-", "--", a long option "--name" or a number "-5" (a value, or a file that
// the parser takes as one).
bool looksLikeShortOption(const std::string& word) {
  return word.size() > 1 && word[0] == '-' && word[1] != '-' &&
         std::isdigit(static_cast<unsigned char>(word[1])) == 0;
}

}  // namespace

std::optional<std::string> dashedFileHint(const CLI::App& command,
                                          const std::vector<std::string>& arguments) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  const auto unknown = std::find_if(arguments.begin(), end, [&command](const std::string& word) {
    return looksLikeShortOption(word) && command.get_option_no_throw(word) == nullptr;
  });
  if (unknown == end) return std::nullopt;
  return "\"" + *unknown + "\" is no option of " + command.get_name() +
         "; a file whose name begins with '-' is written ./" + *unknown + ", or after --: vorn " +
         command.get_name() + " -- " + *unknown;
}

}  // namespace vorn::cli
