/*
 * Answers each question from the front of the script, or else the default, and logs it with the
 * clock's time (0 without a clock).
 */
#include "platform/sim/ScriptedQuestions.h"

namespace vorn::sim {

bool ScriptedQuestions::askYesNo(std::string_view text, std::string_view caption) {
  bool answer = defaultAnswer_;
  if (!script_.empty()) {
    answer = script_.front();
    script_.pop_front();
  }
  asked_.push_back({std::string(text), std::string(caption), answer, clock_ ? clock_() : 0});
  return answer;
}

}  // namespace vorn::sim
