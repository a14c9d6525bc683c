#pragma once

#include "cli/Reporter.h"
#include "platform/QuestionBox.h"

namespace vorn::cli {

// The port layer's questions (the stall question, the CTS retry): asked on the terminal when
// someone sits at it, otherwise answered by the --on-stall choice, so that a script never hangs
// on a question nobody sees. Every question and its answer is reported.
class StallAnswers : public platform::QuestionBox {
 public:
  enum class Policy { Stop, Wait };

  StallAnswers(platform::QuestionBox& terminal, bool interactive, Policy policy, Reporter& reporter)
      : terminal_(terminal), interactive_(interactive), policy_(policy), reporter_(reporter) {}

  bool askYesNo(std::string_view text, std::string_view caption) override;

 private:
  platform::QuestionBox& terminal_;
  bool interactive_;
  Policy policy_;
  Reporter& reporter_;
};

}  // namespace vorn::cli
