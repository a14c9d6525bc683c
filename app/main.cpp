#include <iostream>
#include <string>
#include <vector>

#include "app/QtQuestionBox.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "platform/posix/PosixPlatform.h"

int main(int argc, char** argv) {
  if (!vorn::app::displayAvailable()) {
    std::cerr << vorn::app::noDisplayMessage();
    return 1;
  }
  vorn::app::GuardedApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(vorn::app::kApplicationTitle));
  try {
    vorn::posix::PosixPlatform platform;
    vorn::app::QtQuestionBox questions;
    platform.setQuestionBox(questions);
    // QApplication has taken its own options out of argv by now.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    TForm1 Form1(platform, arguments);
    Form1.show();
    QApplication::exec();
  } catch (...) {
    vorn::app::showErrorBox(std::current_exception());
  }
  return 0;
}
