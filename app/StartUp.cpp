#include "app/StartUp.h"

#include <QMessageBox>
#include <iostream>

#include "app/CommandLineReport.h"

// The icons are compiled into the static vorn_app library, whose resource initialiser the linker
// would drop unless something refers to it; Q_INIT_RESOURCE must be used outside a namespace.
static void initIconResource() {
  Q_INIT_RESOURCE(icons);
}

namespace vorn::app {
namespace {

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// An X11 or Wayland display is named in the environment; Windows always has its desktop.
#ifdef _WIN32
constexpr bool kDisplayNamedInEnvironment = false;
#else
constexpr bool kDisplayNamedInEnvironment = true;
#endif

}  // namespace

QIcon applicationIcon() {
  initIconResource();
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  return icon;
}

bool displayAvailable(const std::function<const char*(const char*)>& environment) {
  if (!kDisplayNamedInEnvironment) return true;
  return isSet(environment("QT_QPA_PLATFORM")) || isSet(environment("DISPLAY")) ||
         isSet(environment("WAYLAND_DISPLAY"));
}

std::string noDisplayMessage() {
  return "vorn-download: there is no display to show the window on (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set).\n"
         "Start it under a virtual X server:  xvfb-run -a ./build/app/vorn-download\n"
         "or without any screen:              QT_QPA_PLATFORM=offscreen "
         "./build/app/vorn-download\n";
}

QString exceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return QString::fromLocal8Bit(known.what());
  } catch (...) {
    return QString();
  }
}

void showErrorBox(std::exception_ptr error, const ErrorBox& box) {
  showErrorBox(exceptionText(error), box);
}

void showErrorBox(const QString& text, const ErrorBox& box) {
  if (box) {
    box(text);
    return;
  }
  // Nobody could dismiss the box (an unattended run offscreen): the text is all there is to tell.
  if (!boxesCanBeSeen()) {
    std::cerr << failureLine(text.toStdString(), {}) << std::endl;
    return;
  }
  QMessageBox::critical(nullptr, QString::fromLatin1(vorn::app::kApplicationTitle), text);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setWindowIcon(applicationIcon());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    showErrorBox(std::current_exception(), errorBox_);
    return false;
  }
}

}  // namespace vorn::app
