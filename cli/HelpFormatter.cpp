#include "cli/HelpFormatter.h"

#include <sstream>

namespace vorn::cli {
namespace {

// Where the text that goes on should start: under the description of an option ("  --x TEXT" and
// two or more spaces before it), otherwise under the line's own first word.
std::size_t hangingIndentOf(const std::string& line, std::size_t width) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const std::size_t gap = line.find("  ", first);
  if (gap == std::string::npos || gap >= width) return first;
  const std::size_t description = line.find_first_not_of(' ', gap);
  return description == std::string::npos || description >= width ? first : description;
}

void fitLine(const std::string& line, std::size_t width, std::string& out) {
  const std::size_t indent = hangingIndentOf(line, width);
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

std::string fitToWidth(const std::string& text, std::size_t width) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    fitLine(line, width, out);
    out += '\n';
  }
  if (!text.empty() && text.back() != '\n') out.pop_back();
  return out;
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
  return fitToWidth(CLI::Formatter::make_help(app, std::move(name), mode), kHelpWidth);
}

}  // namespace vorn::cli
