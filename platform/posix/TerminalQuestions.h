#pragma once

#include <iosfwd>

#include "platform/QuestionBox.h"

namespace vorn::posix {

// Asks on the terminal and reads y or n when someone sits there; otherwise tells standard error
// what was asked and answers No, so that an unattended run never waits for ever.
class TerminalQuestions : public platform::QuestionBox {
 public:
  TerminalQuestions();  // standard input and standard error; interactive when stdin is a tty
  TerminalQuestions(std::istream& in, std::ostream& out, bool interactive);

  bool askYesNo(std::string_view text, std::string_view caption) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  bool interactive_;
};

}  // namespace vorn::posix
