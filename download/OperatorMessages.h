#pragma once

#include <string_view>

namespace vorn::download {

// The boxes through which an operation tells the operator something.
class OperatorMessages {
 public:
  virtual ~OperatorMessages() = default;
  // An application-modal message box with an OK button.
  virtual void showMessage(std::string_view text) = 0;
  // The same box for a failure, with a second line that says its cause.
  virtual void showFailure(std::string_view text, std::string_view cause) = 0;
  // A box that only lets the operator get ready before the bytes go; returns when dismissed.
  virtual void confirmBeforeSending(std::string_view text) = 0;
};

}  // namespace vorn::download
