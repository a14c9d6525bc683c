/*
 * Tests start-up behaviour. Display detection is fed a fake environment, and the no-display
 * message is checked for its hints. GuardedApplication must turn exceptions from event handlers
 * into its error box. With no one to see a box, errors must go to standard error. QtQuestionBox
 * and the main window's message must raise application-modal boxes. answerNextBox queues a
 * zero-delay timer, which runs inside the modal box's own event loop and records and answers the
 * box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/InternalError.h"
#include "app/ProgramInfo.h"
#include "app/QtQuestionBox.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/QtPrinters.h"

namespace {

// Throws from its event handler what the test puts in.
class ThrowingObject : public QObject {
 public:
  // Called for each QEvent::User the object receives; each test sets what it throws.
  std::function<void()> raise;
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) raise();
    return QObject::event(event);
  }
};

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool applicationModal = false;
};

// Once the next modal box is up, notes what it shows and presses `answer`.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton answer) {
  // The timer fires only once the box's modal loop spins events, so the box is already the active
  // modal widget.
  QTimer::singleShot(0, [&seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // The box is recorded before the click closes it.
    seen = {box->windowTitle(), box->text(), box->icon(),
            box->windowModality() == Qt::ApplicationModal};
    box->button(answer)->click();
  });
}

struct DisplayCase {
  const char* tag;
  std::string variable;
  std::string value;
  bool available;
};

TEST(StartUp, DisplayIsFoundByItsVariables) {
  const std::vector<DisplayCase> cases{
      {"nothing set", "", "", false},
      {"empty DISPLAY", "DISPLAY", "", false},
      {"DISPLAY", "DISPLAY", ":99", true},
      {"WAYLAND_DISPLAY", "WAYLAND_DISPLAY", "wayland-0", true},
      {"QT_QPA_PLATFORM", "QT_QPA_PLATFORM", "offscreen", true},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.tag);
    // The fake environment answers only the case's variable, and null for any other.
    const auto environment = [&](const char* asked) -> const char* {
      return c.variable == asked ? c.value.c_str() : nullptr;
    };
    EXPECT_EQ(vorn::app::displayAvailable(environment), c.available);
  }
}

TEST(StartUp, NoDisplayMessageTellsHowToStart) {
  const QString message = QString::fromStdString(vorn::app::noDisplayMessage());
  for (const char* part :
       {"no display", "xvfb-run -a ./build/app/vorn-download", "QT_QPA_PLATFORM=offscreen"})
    EXPECT_TRUE(message.contains(part)) << part << " in:\n" << message.toStdString();
}

TEST(StartUp, ExceptionsFromHandlersShowTheErrorBox) {
  // The test program's application object must be a GuardedApplication, or nothing below can run.
  auto* application = dynamic_cast<vorn::app::GuardedApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  QStringList shown;
  application->setErrorBox([&](const QString& text) { shown << text; });
  ThrowingObject object;
  QEvent user(QEvent::User);

  object.raise = [] { throw std::runtime_error("Cannot open file \"fw.bin\""); };
  QCoreApplication::sendEvent(&object, &user);
  // An exception that is not a std::exception reaches the box with empty text, as the expectation
  // below shows.
  object.raise = [] { throw 42; };
  QCoreApplication::sendEvent(&object, &user);
  // The handler is cleared so that later tests do not write into this test's list.
  application->setErrorBox({});

  EXPECT_EQ(shown, (QStringList{"Cannot open file \"fw.bin\"", ""}));
}

// Offscreen nobody could dismiss a box: an error, and an internal error at the top, are told on
// standard error and nothing waits.
TEST(StartUp, ErrorsNobodyCanSeeGoToStandardError) {
  bool boxShown = false;
  // Queued before the calls. If either call opened a modal box, this would run inside it, note it
  // and close it.
  QTimer::singleShot(0, [&boxShown] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      boxShown = true;
      box->close();
    }
  });
  std::ostringstream err;
  // Standard error is captured and restored before the checks, so gtest's own output is
  // unaffected.
  std::streambuf* const standardError = std::cerr.rdbuf(err.rdbuf());
  vorn::app::showErrorBox(std::make_exception_ptr(std::runtime_error("Cannot open file x")));
  const int code = vorn::app::reportInternalError(
      std::make_exception_ptr(std::runtime_error("boom")), std::cerr);
  std::cerr.rdbuf(standardError);
  // Gives the queued timer its chance to run after the calls returned.
  QTest::qWait(10);
  EXPECT_FALSE(boxShown);
  EXPECT_EQ(code, 70);
  EXPECT_EQ(
      err.str(),
      std::string("vorn-download: Cannot open file x\nvorn-download: internal error: boom\n"));
}

struct AnswerCase {
  const char* tag;
  QMessageBox::StandardButton answer;
  bool yes;
};

TEST(StartUp, QuestionBoxAsksWithYesAndNo) {
  // The question box must map Yes to true and No to false.
  for (const AnswerCase& c :
       {AnswerCase{"Yes", QMessageBox::Yes, true}, AnswerCase{"No", QMessageBox::No, false}}) {
    SCOPED_TRACE(c.tag);
    SeenBox seen;
    answerNextBox(seen, c.answer);
    vorn::app::QtQuestionBox questions;
    EXPECT_EQ(questions.askYesNo("Retry again?", "Time-out"), c.yes);
    EXPECT_EQ(seen.title, QStringLiteral("Time-out"));
    EXPECT_EQ(seen.text, QStringLiteral("Retry again?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_TRUE(seen.applicationModal);
  }
}

// Desktop entries find the window by a name without version or spaces (WM_CLASS, app id); the
// boxes keep their fixed caption all the same.
TEST(StartUp, WindowMessageIsAnApplicationModalBox) {
  // The application and desktop file names must have no version or spaces.
  vorn::app::nameApplication();
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("vorn-download"));
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vorn-download"));
  vorn::sim::SimPlatform sim;
  vorn::download::Session session;
  TForm1 form(sim, session, {});
  SeenBox seen;
  answerNextBox(seen, QMessageBox::Ok);
  form.showMessage("Open port failed");
  // The box caption keeps the fixed title with its version, independent of the application name.
  EXPECT_EQ(seen.title, QStringLiteral("VORN Download Tool  1.7.0.0g"));
  EXPECT_EQ(seen.text, QStringLiteral("Open port failed"));
  EXPECT_TRUE(seen.applicationModal);
}

}  // namespace
