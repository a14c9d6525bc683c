#pragma once

#include <iosfwd>

#include "platform/QuestionBox.h"

namespace vorn::platform {

// Asks on the terminal and reads y or n when someone sits there; otherwise tells standard error
// what was asked and answers No, so that an unattended run never waits for ever.
class TerminalQuestions : public QuestionBox {
 public:
  // Interactive: someone can answer on `in` (standard input is a terminal).
  TerminalQuestions(std::istream& in, std::ostream& out, bool interactive);

  bool askYesNo(std::string_view text, std::string_view caption) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  bool interactive_;
};

}  // namespace vorn::platform
