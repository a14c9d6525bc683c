#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vorn::app {

// The name desktop entries and window managers know the program by (X11 WM_CLASS, Wayland app
// id); unlike the captions it carries no version.
inline constexpr const char* kProgramName = "vorn-download";

// --help (-h) and --version, when the first argument: prints the answer on `out` and gives the
// exit code. Any other arguments are FILE [PORT], where a leading "--" only marks that FILE may
// begin with a dash.
std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::ostream& out);
std::vector<std::string> fileAndPort(std::vector<std::string> arguments);

// Names the application (needs the QApplication): name, version and desktop file name.
void nameApplication();

}  // namespace vorn::app
