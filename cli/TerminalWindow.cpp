/*
 * Sends message boxes to the reporter and answers the file dialog with the path setFile gave, or
 * nothing.
 */
#include "cli/TerminalWindow.h"

namespace vorn::cli {

void TerminalWindow::showMessage(std::string_view text) {
  reporter_.message(text, {});
}

void TerminalWindow::showFailure(std::string_view text, std::string_view cause) {
  reporter_.message(text, cause);
}

std::optional<std::string> TerminalWindow::chooseFile(std::string_view, std::string_view) {
  return file_;
}

}  // namespace vorn::cli
