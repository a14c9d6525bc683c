#include "cli/TerminalWindow.h"

#include "download/BinaryFileDownload.h"

namespace vorn::cli {

// The binary download's "ok" box only lets the operator get ready; a command line already is.
void TerminalWindow::showMessage(std::string_view text) {
  if (text == download::kBinaryFileConfirmation) return;
  reporter_.message(text, {});
}

void TerminalWindow::showFailure(std::string_view text, std::string_view cause) {
  reporter_.message(text, cause);
}

std::optional<std::string> TerminalWindow::chooseFile(std::string_view, std::string_view) {
  return file_;
}

}  // namespace vorn::cli
