#pragma once

#include "platform/QuestionBox.h"

namespace vorn::app {

// The port layer's yes/no questions as application-modal warning boxes.
class QtQuestionBox : public platform::QuestionBox {
 public:
  // `unattended`: a question that nobody can see (offscreen) is answered No at once.
  explicit QtQuestionBox(bool unattended = false) : unattended_(unattended) {}
  bool askYesNo(std::string_view text, std::string_view caption) override;

 private:
  bool unattended_;
};

}  // namespace vorn::app
