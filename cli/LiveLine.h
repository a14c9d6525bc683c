#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::cli {

// The texts of the live line on a terminal `columns` wide. Each stays short of the last column,
// where some terminals wrap at once, and gives up what matters least first: the bar shrinks, then
// goes; then the rate; the rest is cut.
std::string progressLineText(std::int64_t sent, std::int64_t total, std::string_view rate,
                             int columns);

// `text` cut short of the last column of a terminal `columns` wide.
std::string fittedToTerminal(std::string text, int columns);

// "waiting for the printer: 12 s, 65024 / 204800 B"
std::string waitingLineText(std::int64_t sent, std::int64_t total, std::chrono::seconds waited,
                            int columns);

}  // namespace vorn::cli
