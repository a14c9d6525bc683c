#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorn::app {

// What the program was started for. With one argument (a file) or two (a file and a port item
// text) it downloads that file as firmware unattended and closes; with any other count it is the
// window for the operator. The exit code tells a script whether the unattended download went.
class CommandLineMode {
 public:
  explicit CommandLineMode(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

  // The program's arguments, without its name.
  const std::vector<std::string>& arguments() const { return arguments_; }
  // Started with a file (and a port) to download unattended.
  bool active() const { return arguments_.size() == 1 || arguments_.size() == 2; }
  // The file of the unattended download; nothing when not in command-line mode.
  std::optional<std::string> unattendedFile() const;
  // The port item text given after the file, if any.
  std::optional<std::string> portText() const;

  // The unattended download completed and the window was asked to close.
  void markCompleted() { completed_ = active(); }
  // 0, or 1 when the unattended download of command-line mode did not complete, whatever was
  // done with the window afterwards.
  int exitCode() const { return active() && !completed_ ? 1 : 0; }

 private:
  std::vector<std::string> arguments_;
  bool completed_ = false;
};

}  // namespace vorn::app
