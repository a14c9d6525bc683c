#pragma once

#include "platform/QuestionBox.h"

namespace vorn::app {

// The port layer's yes/no questions as application-modal warning boxes.
class QtQuestionBox : public platform::QuestionBox {
 public:
  bool askYesNo(std::string_view text, std::string_view caption) override;
};

}  // namespace vorn::app
