#pragma once

#include <optional>
#include <string>

#include "cli/PortTarget.h"
#include "cli/Reporter.h"
#include "cli/StatusBarRecord.h"
#include "cli/TerminalProgress.h"
#include "download/OperatorWindow.h"

namespace vorn::cli {

// The main window as a terminal plays it: the port and the file come from the command line, the
// boxes' texts go to the reporter, and the progress window is a line on standard error. A terminal
// has no window around the operations: no Close command, message loop or timer, and the status
// bar only kept for the report at the end.
class TerminalWindow : public download::OperatorChoices, public download::OperatorMessages {
 public:
  TerminalWindow(platform::Platform& platform, download::Session& session, PortTarget port,
                 Reporter& reporter, platform::QuestionBox& questions)
      : platform_(platform),
        session_(session),
        port_(std::move(port)),
        reporter_(reporter),
        questions_(questions),
        progress_(reporter) {}

  // The operations' view of this terminal.
  download::OperatorWindow operatorWindow() {
    return {session_, platform_, *this, *this, progress_, statusBar_, questions_};
  }

  // What the status bar would show now: the byte count, and the checksum after a firmware image.
  const StatusBarRecord& statusBar() const { return statusBar_; }

  void setFile(std::string path) { file_ = std::move(path); }
  void setFont(download::FontChoice font) { font_ = std::move(font); }

  std::optional<platform::PortId> portChoice() override { return port_.port; }
  std::string portChoiceText() override { return port_.text; }
  void showMessage(std::string_view text) override;
  void showFailure(std::string_view text, std::string_view cause) override;
  // Whoever started a command line is ready already.
  void confirmBeforeSending(std::string_view) override {}
  std::string executableFolder() override { return "./"; }
  std::optional<std::string> chooseFile(std::string_view, std::string_view) override;
  std::optional<download::FontChoice> chooseFont() override { return font_; }

 private:
  platform::Platform& platform_;
  download::Session& session_;
  PortTarget port_;
  Reporter& reporter_;
  platform::QuestionBox& questions_;
  TerminalProgress progress_;
  // The red countdown after a DL-mode download, among the rest, has no place on a terminal.
  StatusBarRecord statusBar_;
  std::optional<std::string> file_;
  std::optional<download::FontChoice> font_;
};

}  // namespace vorn::cli
