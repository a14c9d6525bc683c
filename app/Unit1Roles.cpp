// The roles the main window plays for the operations: the choices of port, file and font, the
// message boxes, the progress window, and the window's own status bar, Close command, message
// loop and timer.
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <iostream>

#include "app/CommandLineReport.h"
#include "app/FileFilter.h"
#include "app/FormWidgets.h"
#include "app/Progress.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/WordsKeptWhole.h"
#include "port/PortChoice.h"

// Text typed over the list counts when it names an item, in any case.
std::optional<vorn::platform::PortId> TForm1::portChoice() {
  return vorn::port::portOfChoice(ComboBox1->currentIndex(),
                                  ComboBox1->currentText().toStdString());
}

std::string TForm1::portChoiceText() {
  return ComboBox1->currentText().toStdString();
}

void TForm1::showMessage(std::string_view text) {
  showBox(QMessageBox::NoIcon, text, {});
}

void TForm1::showFailure(std::string_view text, std::string_view cause) {
  showBox(QMessageBox::Critical, text, cause);
}

// The fixed text stays the box's main text; the cause goes on a line of its own below it, its
// words (a path among them) never broken. In command-line mode whoever started the program
// learns of every failure on standard error too; where nobody can see a box, that is all there is.
void TForm1::showBox(QMessageBox::Icon icon, std::string_view text, std::string_view cause) {
  // Asked to stop, the program ends as soon as the operation returns: nobody waits for a box.
  const bool interrupted = platform_.interruptSignal() != 0;
  if (commandLineMode() || interrupted)
    std::cerr << vorn::app::failureLine(text, cause) << std::endl;
  if (messageSink) {
    messageSink(text);
    return;
  }
  if (interrupted || (commandLineMode() && !vorn::app::boxesCanBeSeen())) return;
  QMessageBox box(icon, QString::fromLatin1(vorn::app::kApplicationTitle),
                  vorn::app::fromUtf8(text), QMessageBox::Ok);
  if (!cause.empty()) {
    QString line = vorn::app::fromUtf8(cause);
    line[0] = line[0].toUpper();
    box.setInformativeText(vorn::app::wordsKeptWhole(line + QLatin1Char('.')));
  }
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

std::string TForm1::executableFolder() {
  return QCoreApplication::applicationDirPath().toStdString() + "/";
}

std::optional<std::string> TForm1::chooseFile(std::string_view filter,
                                              std::string_view initialFolder) {
  if (fileChooser) return fileChooser(filter, initialFolder);
  const QString file = QFileDialog::getOpenFileName(
      this, QString(), vorn::app::fromUtf8(initialFolder), vorn::app::toQtFileFilter(filter));
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

std::optional<vorn::download::FontChoice> TForm1::chooseFont() {
  if (Form2 == nullptr) return std::nullopt;
  return Form2->chooseFont([this](const std::string& why) {
    vorn::app::showErrorBox(QString::fromLocal8Bit(why), errorBox_);
  });
}

void TForm1::setStatusBarText(std::string_view text) {
  StatusBar1->showMessage(vorn::app::fromUtf8(text));
}

// Closing is refused while disabled; the title bar's close button is greyed where the window
// manager honours the hint. Changing the flags hides a shown window, so it is shown again.
void TForm1::setCloseCommandEnabled(bool enabled) {
  if (enabled == closeCommandEnabled_) return;
  closeCommandEnabled_ = enabled;
  const Qt::WindowFlags withoutClose = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
  const bool wasVisible = isVisible();
  setWindowFlags(enabled ? Qt::WindowFlags(Qt::Window) : withoutClose);
  if (wasVisible) show();
}

// Repainting after every 512-byte packet would cost far more than sending it; handling messages
// every few milliseconds keeps the windows repainting and usable all the same.
void TForm1::processMessages() {
  if (sinceMessagesProcessed_.isValid() &&
      sinceMessagesProcessed_.elapsed() < kMessageProcessingIntervalMs) {
    return;
  }
  QCoreApplication::processEvents();
  sinceMessagesProcessed_.start();
}

// Paints and answers the window system during a port's wait; clicks and keys wait in the queue
// until the operation lets the loop run again.
void TForm1::keepAlive() {
  if (sinceMessagesProcessed_.isValid() &&
      sinceMessagesProcessed_.elapsed() < kMessageProcessingIntervalMs) {
    return;
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceMessagesProcessed_.start();
}

vorn::download::OperatorWindow TForm1::operatorWindow() {
  return {session_, platform_, *this, *this, progressRole_, *this, questions_};
}

vorn::download::ProgressView& TForm1::progress() {
  if (frmProgress == nullptr) frmProgress = new TfrmProgress(this, 0, 0, 0);
  return *frmProgress;
}

void TForm1::startCountdownTimer(std::chrono::milliseconds interval) {
  Timer1->setInterval(static_cast<int>(interval.count()));
  Timer1->start();
}

void TForm1::postClose() {
  commandLine_.markCompleted();
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}
