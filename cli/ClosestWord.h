#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::cli {

// The candidate a mistyped `word` most likely meant: the nearest by letters left out, added,
// changed or swapped, when it is near enough to be a slip (one slip in a short word, about one in
// three letters in a longer one). Nothing when no candidate is that near.
std::optional<std::string> closestWord(std::string_view word,
                                       const std::vector<std::string>& candidates);

}  // namespace vorn::cli
