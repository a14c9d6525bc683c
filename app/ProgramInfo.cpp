/*
 * Answers --version and --help before anything else, strips a leading "--" from the remaining
 * arguments, and gives Qt the application's name, version and desktop file name.
 */
#include "app/ProgramInfo.h"

#include <QGuiApplication>

#include "vorn/Version.h"

namespace vorn::app {

std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::ostream& out) {
  // No arguments means the window, so there is nothing to answer.
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  if (first == "--version") {
    out << kProgramName << ' ' << vorn::kVersion << '\n';
    return 0;
  }
  // Only the first argument is looked at: "FILE --help" is a file and a port, not a request for
  // help.
  if (first != "--help" && first != "-h") return std::nullopt;
  out << "Usage: " << kProgramName << " [FILE [PORT]]\n"
      << "Sends firmware, fonts and commands to a printer.\n\n"
      << "Without arguments it opens the window. With FILE it sends FILE as firmware to PORT (an\n"
      << "item of \"Connection Port\" in any case: LPT1, USB, \"COM3 115200\"; without PORT the\n"
      << "one the window starts with) and ends: exit code 0 when the file went out whole.\n"
      << "VORN_LPT1 and VORN_COM1 .. VORN_COM8 map a port to another file or device.\n\n"
      << "  -h, --help   show this help and exit\n"
      << "  --version    show the version and exit\n"
      << "  --           what follows is FILE [PORT], also when FILE begins with a dash\n\n"
      << "The headless tool vorn does the same from a terminal or a script (vorn --help).\n";
  return 0;
}

std::vector<std::string> fileAndPort(std::vector<std::string> arguments) {
  // Only one leading "--" is removed, so "-- -- x" leaves "--" as the file and "x" as the port.
  if (!arguments.empty() && arguments.front() == "--") arguments.erase(arguments.begin());
  return arguments;
}

void nameApplication() {
  QGuiApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QGuiApplication::setApplicationVersion(QString::fromLatin1(vorn::kVersion));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kProgramName));
}

}  // namespace vorn::app
