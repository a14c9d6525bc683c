#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace vorn::app {

// The caption of the program's message boxes: a fixed text, like every caption.
inline constexpr const char* kApplicationTitle = "VORN Download Tool  1.7.0.0g";

// The program's icon in every size of the hicolor theme, for its windows and the task bar.
QIcon applicationIcon();

// Qt aborts when it finds no display; this tells first. `environment` reads a variable.
bool displayAvailable(const std::function<const char*(const char*)>& environment = std::getenv);
std::string noDisplayMessage();

// The standard error box for an exception that ends an operation: the exception's text, or an
// empty one when it carries none; where no box can be seen, that text as one line on standard
// error. `box`, when set, takes the text instead (tests put their own box in place).
using ErrorBox = std::function<void(const QString& text)>;
QString exceptionText(std::exception_ptr error);
void showErrorBox(std::exception_ptr error, const ErrorBox& box = {});
// The same box for a failure that came as a value.
void showErrorBox(const QString& text, const ErrorBox& box = {});

// Shows exceptions that escape an event handler instead of letting them end the program; gives
// every window the program's icon.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // Where those exceptions are shown; the standard error box when empty.
  void setErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

 private:
  ErrorBox errorBox_;
};

}  // namespace vorn::app
