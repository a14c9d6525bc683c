#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/QuestionBox.h"

namespace vorn::sim {

struct AskedQuestion {
  std::string text;
  std::string caption;
  bool answer = false;
  std::int64_t atMs = 0;
};

// Answers questions from a script and records every one. With the script used up it gives the
// default answer (No unless changed).
class ScriptedQuestions : public platform::QuestionBox {
 public:
  explicit ScriptedQuestions(std::function<std::int64_t()> clock = {}) : clock_(std::move(clock)) {}

  void answerNext(bool yes) { script_.push_back(yes); }
  void setDefaultAnswer(bool yes) { defaultAnswer_ = yes; }
  const std::vector<AskedQuestion>& asked() const { return asked_; }

  bool askYesNo(std::string_view text, std::string_view caption) override;

 private:
  std::function<std::int64_t()> clock_;
  std::deque<bool> script_;
  bool defaultAnswer_ = false;
  std::vector<AskedQuestion> asked_;
};

}  // namespace vorn::sim
