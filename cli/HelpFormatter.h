#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>

namespace vorn::cli {

inline constexpr std::size_t kHelpWidth = 80;

// Breaks each line of `text` longer than `width` at its last space that fits; the rest goes on
// lines of its own, under the description when the line is an option and its description, else
// under the line's first word. A word longer than the room stays whole.
std::string fitToWidth(const std::string& text, std::size_t width);

// The help of every command, fitted to a terminal of 80 columns.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(kColumn); }
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;

 private:
  static constexpr std::size_t kColumn = 30;
};

}  // namespace vorn::cli
