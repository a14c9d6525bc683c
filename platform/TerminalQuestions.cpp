/*
 * Puts a yes/no question to the terminal and keeps asking until it gets y or n. It answers No at
 * once when nobody can reply, and also when input ends.
 */
#include "platform/TerminalQuestions.h"

#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace vorn::platform {

namespace {

// The question texts carry Windows line ends.
std::string withoutCarriageReturns(std::string_view text) {
  std::string plain;
  for (char c : text) {
    // The carriage returns are dropped so a terminal does not jump back to the start of the line
    // mid-question.
    if (c != '\r') plain += c;
  }
  return plain;
}

}  // namespace

TerminalQuestions::TerminalQuestions(std::istream& in, std::ostream& out, bool interactive)
    : in_(in), out_(out), interactive_(interactive) {}

bool TerminalQuestions::askYesNo(std::string_view text, std::string_view caption) {
  out_ << caption << ": " << withoutCarriageReturns(text);
  if (!interactive_) {
    out_ << " -> No (no terminal to answer on)\n";
    return false;
  }
  for (;;) {
    out_ << " [y/n] " << std::flush;
    std::string answer;
    // At end of input or on a read error it answers No, so a closed stdin cannot loop forever.
    if (!std::getline(in_, answer)) return false;
    std::size_t first = answer.find_first_not_of(" \t");
    // A blank line asks again.
    if (first == std::string::npos) continue;
    // Only the first non-blank character counts, so "Yes" means yes and "nope" means no. Any other
    // letter asks again.
    char choice = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[first])));
    if (choice == 'y') return true;
    if (choice == 'n') return false;
  }
}

}  // namespace vorn::platform
