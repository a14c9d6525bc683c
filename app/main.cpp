#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLineReport.h"
#include "app/DisplayFailure.h"
#include "app/InternalError.h"
#include "app/InterruptWatch.h"
#include "app/ProgramInfo.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "platform/NativePlatform.h"
#include "platform/SignalExit.h"

namespace {

// The windows on the real machine, from the main window's creation to the end of the message
// loop; the exit code.
int runWindows(const std::vector<std::string>& arguments) {
  const auto native = vorn::platform::makeNativePlatform();
  vorn::platform::NativePlatform& platform = *native;
  platform.catchInterrupts();
  vorn::download::Session session;
  const vorn::app::InterruptWatch interrupts(session, platform.interruptFd(),
                                             [&platform] { return platform.interruptSignal(); });
  TForm1 Form1(platform, session, arguments);
  if (platform.interruptSignal() != 0) {
    return vorn::platform::exitCodeOfSignal(platform.interruptSignal());
  }
  // Where nobody can see the window, a failed unattended download ends the program at once.
  if (Form1.exitCode() != 0 && !vorn::app::boxesCanBeSeen()) return Form1.exitCode();
  TForm2 Form2(platform, session);
  Form1.Form2 = &Form2;
  Form1.show();
  const int exitCode = QApplication::exec();
  return platform.interruptSignal() == 0 ? Form1.exitCode() : exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own arguments are exactly what it was given; Qt gets none of them (it takes
  // its options from the environment), so a file named "-platform" is just a file.
  const std::vector<std::string> given(argv + 1, argv + argc);
  // Answered before the display is looked for: they need none.
  if (const auto answered = vorn::app::answerInfoOption(given, std::cout)) return *answered;
  const std::vector<std::string> arguments = vorn::app::fileAndPort(given);
  if (!vorn::app::displayAvailable()) {
    std::cerr << vorn::app::noDisplayMessage();
    return 1;
  }
  // Qt takes the X11 instance name from argv[0]: the program's own name, however it was started.
  int qtArgc = 1;
  char programName[] = "vorn-download";
  char* qtArgv[] = {programName, nullptr};
  vorn::app::reportDisplayFailureInOneLine();
  vorn::app::GuardedApplication application(qtArgc, qtArgv);
  vorn::app::restoreQtMessages();
  vorn::app::nameApplication();
  try {
    return runWindows(arguments);
  } catch (...) {
    return vorn::app::reportInternalError(std::current_exception(), std::cerr);
  }
}
