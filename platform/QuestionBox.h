#pragma once

#include <string_view>

namespace vorn::platform {

// The operator's modal yes/no question with a warning icon.
class QuestionBox {
 public:
  virtual ~QuestionBox() = default;
  // True when the operator answers Yes.
  virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;
};

}  // namespace vorn::platform
