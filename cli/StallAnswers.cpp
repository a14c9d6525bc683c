/*
 * Answers each question on the terminal or by the policy, and reports it either way.
 */
#include "cli/StallAnswers.h"

namespace vorn::cli {

bool StallAnswers::askYesNo(std::string_view text, std::string_view caption) {
  if (interactive_) reporter_.beforeQuestion();
  const bool answer = interactive_ ? terminal_.askYesNo(text, caption) : policy_ == Policy::Wait;
  reporter_.question(text, answer);
  return answer;
}

}  // namespace vorn::cli
