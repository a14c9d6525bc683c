/*
 * Picks the file and port text of an unattended download out of the arguments.
 */
#include "app/CommandLineMode.h"

namespace vorn::app {

std::optional<std::string> CommandLineMode::unattendedFile() const {
  if (!active()) return std::nullopt;
  return arguments_.front();
}

std::optional<std::string> CommandLineMode::portText() const {
  if (arguments_.size() != 2) return std::nullopt;
  return arguments_[1];
}

}  // namespace vorn::app
