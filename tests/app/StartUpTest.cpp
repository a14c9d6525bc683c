#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/InternalError.h"
#include "app/ProgramInfo.h"
#include "app/QtQuestionBox.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "platform/sim/SimPlatform.h"

namespace {

// Throws from its event handler what the test puts in.
class ThrowingObject : public QObject {
 public:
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
  QTimer::singleShot(0, [&seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    seen = {box->windowTitle(), box->text(), box->icon(),
            box->windowModality() == Qt::ApplicationModal};
    box->button(answer)->click();
  });
}

int argc = 1;
char programName[] = "vorn-download";
char* argv[] = {programName, nullptr};

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

  std::unique_ptr<vorn::app::GuardedApplication> application;

 private slots:
  void displayIsFoundByItsVariables_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing set") << ""
                                 << "" << false;
    QTest::newRow("empty DISPLAY") << "DISPLAY"
                                   << "" << false;
    QTest::newRow("DISPLAY") << "DISPLAY"
                             << ":99" << true;
    QTest::newRow("WAYLAND_DISPLAY") << "WAYLAND_DISPLAY"
                                     << "wayland-0" << true;
    QTest::newRow("QT_QPA_PLATFORM") << "QT_QPA_PLATFORM"
                                     << "offscreen" << true;
  }

  void displayIsFoundByItsVariables() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, available);
    const std::string name = variable.toStdString();
    const std::string setting = value.toStdString();
    const auto environment = [&](const char* asked) -> const char* {
      return name == asked ? setting.c_str() : nullptr;
    };
    QCOMPARE(vorn::app::displayAvailable(environment), available);
  }

  void noDisplayMessageTellsHowToStart() {
    const QString message = QString::fromStdString(vorn::app::noDisplayMessage());
    QVERIFY(message.contains("no display"));
    QVERIFY(message.contains("xvfb-run -a ./build/app/vorn-download"));
    QVERIFY(message.contains("QT_QPA_PLATFORM=offscreen"));
  }

  void initTestCase() { application = std::make_unique<vorn::app::GuardedApplication>(argc, argv); }

  void cleanupTestCase() { application.reset(); }

  void exceptionsFromHandlersShowTheErrorBox() {
    QStringList shown;
    application->setErrorBox([&](const QString& text) { shown << text; });
    ThrowingObject object;
    QEvent user(QEvent::User);

    object.raise = [] { throw std::runtime_error("Cannot open file \"fw.bin\""); };
    QCoreApplication::sendEvent(&object, &user);
    object.raise = [] { throw 42; };
    QCoreApplication::sendEvent(&object, &user);

    QCOMPARE(shown, (QStringList{"Cannot open file \"fw.bin\"", ""}));
    application->setErrorBox({});
  }

  // Offscreen nobody could dismiss a box: an error, and an internal error at the top, are told on
  // standard error and nothing waits.
  void errorsNobodyCanSeeGoToStandardError() {
    bool boxShown = false;
    QTimer::singleShot(0, [&boxShown] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        boxShown = true;
        box->close();
      }
    });
    std::ostringstream err;
    std::streambuf* const standardError = std::cerr.rdbuf(err.rdbuf());
    vorn::app::showErrorBox(std::make_exception_ptr(std::runtime_error("Cannot open file x")));
    const int code = vorn::app::reportInternalError(
        std::make_exception_ptr(std::runtime_error("boom")), std::cerr);
    std::cerr.rdbuf(standardError);
    QTest::qWait(10);
    QVERIFY(!boxShown);
    QCOMPARE(code, 70);
    QCOMPARE(
        err.str(),
        std::string("vorn-download: Cannot open file x\nvorn-download: internal error: boom\n"));
  }

  void questionBoxIsAWarningWithYesAndNo_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
  }

  void questionBoxIsAWarningWithYesAndNo() {
    QFETCH(int, answer);
    QFETCH(bool, yes);
    SeenBox seen;
    answerNextBox(seen, QMessageBox::StandardButton(answer));
    vorn::app::QtQuestionBox questions;
    QCOMPARE(questions.askYesNo("Retry again?", "Time-out"), yes);
    QCOMPARE(seen.title, QStringLiteral("Time-out"));
    QCOMPARE(seen.text, QStringLiteral("Retry again?"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY(seen.applicationModal);
  }

  // Desktop entries find the window by a name without version or spaces (WM_CLASS, app id); the
  // boxes keep their fixed caption all the same.
  void windowMessageIsAnApplicationModalBox() {
    vorn::app::nameApplication();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("vorn-download"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("vorn-download"));
    vorn::sim::SimPlatform sim;
    vorn::download::Session session;
    TForm1 form(sim, session, {});
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    form.showMessage("Open port failed");
    QCOMPARE(seen.title, QStringLiteral("VORN Download Tool  1.7.0.0g"));
    QCOMPARE(seen.text, QStringLiteral("Open port failed"));
    QVERIFY(seen.applicationModal);
  }
};

QTEST_APPLESS_MAIN(StartUpTest)
#include "StartUpTest.moc"
