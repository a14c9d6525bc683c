#include "cli/HelpFormatter.h"

#include <sstream>

namespace vorn::cli {
namespace {

void fitLine(const std::string& line, std::size_t width, std::size_t hangingIndent,
             std::string& out) {
  const std::size_t indent = line.rfind("  ", 0) == 0 ? hangingIndent : 0;
  std::string rest = line;
  // A break at or before this would leave a line of spaces alone.
  std::size_t floor = line.find_first_not_of(' ');
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut <= floor) cut = rest.find(' ', width);
    if (cut == std::string::npos) break;
    out += rest.substr(0, rest.find_last_not_of(' ', cut) + 1) + '\n';
    const std::size_t next = rest.find_first_not_of(' ', cut);
    rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
    floor = indent;
  }
  out += rest;
}

}  // namespace

std::string fitToWidth(const std::string& text, std::size_t width, std::size_t hangingIndent) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    fitLine(line, width, hangingIndent, out);
    out += '\n';
  }
  if (!text.empty() && text.back() != '\n') out.pop_back();
  return out;
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
  return fitToWidth(CLI::Formatter::make_help(app, std::move(name), mode), kHelpWidth, kColumn);
}

}  // namespace vorn::cli
