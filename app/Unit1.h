#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLineMode.h"
#include "app/FormProgress.h"
#include "app/FormWidgets.h"
#include "app/QtQuestionBox.h"
#include "app/StartUp.h"
#include "download/OperatorWindow.h"
#include "download/PrinterCommands.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class TForm2;
class TfrmProgress;

// Where the window's message boxes and file dialog go: the real ones unless replaced. Given to
// the constructor because command-line mode already talks to the operator from there.
struct WindowDialogs {
  std::function<void(std::string_view text)> message;
  std::function<std::optional<std::string>(std::string_view filter, std::string_view initialFolder)>
      chooseFile;
  vorn::app::ErrorBox errorBox;
};

// The main window. Controls keep their form names and are public so that the operations' tests
// and the other windows reach them.
class TForm1 : public QWidget,
               public vorn::download::OperatorChoices,
               public vorn::download::OperatorMessages,
               public vorn::download::WindowChrome {
  Q_OBJECT
 public:
  TForm1(vorn::platform::Platform& platform, vorn::download::Session& session,
         std::vector<std::string> arguments, QWidget* parent = nullptr, WindowDialogs dialogs = {});
  ~TForm1() override;

  // Sizes as the form definition names them (see FormWidgets.h). The client area holds
  // everything, status bar included.
  static constexpr int kFrameBorder = vorn::app::kFrameBorder;
  static constexpr int kCaptionHeight = vorn::app::kCaptionHeight;
  int Width() const { return vorn::app::outerWidth(width()); }
  int Height() const { return vorn::app::outerHeight(height()); }
  int ClientHeight() const { return height(); }
  void setWidth(int outerWidth);
  void setHeight(int outerHeight);
  void setClientHeight(int clientHeight);

  QPushButton* Button1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button14 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* cbDownloadTTFont = nullptr;
  QLabel* Label8 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Button9 = nullptr;
  QPushButton* Button4 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* cbDownloadTable = nullptr;
  QLabel* Label6 = nullptr;
  QComboBox* Combo_size = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button10 = nullptr;
  QPushButton* Button11 = nullptr;
  QPushButton* Button12 = nullptr;
  QPushButton* Button13 = nullptr;
  QPushButton* SendButton = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button15 = nullptr;
  QPushButton* Btn_DownloadBootLoader = nullptr;
  QPushButton* Btn_WakeUpFw = nullptr;
  QPushButton* Btn_DownloadEncryptFile = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* Combo_delay01 = nullptr;
  QLabel* Label5 = nullptr;
  QComboBox* Combo_delay02 = nullptr;
  QLabel* Label7 = nullptr;
  QComboBox* Combo_delay03 = nullptr;
  QTimer* Timer1 = nullptr;
  TfrmProgress* frmProgress = nullptr;
  // The font selection dialog, created after this window at start-up and set here by the program.
  TForm2* Form2 = nullptr;

  // Where showMessage and chooseFile go; the real message box and file dialog unless replaced.
  std::function<void(std::string_view text)> messageSink;
  std::function<std::optional<std::string>(std::string_view filter, std::string_view initialFolder)>
      fileChooser;

  void FormCreate();
  void FormClose();
  void Button1KeyPress(char key);

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void Button12Click();
  void Button13Click();
  void Button14Click();
  void Button15Click();
  void SendButtonClick();
  void Btn_DownloadBootLoaderClick();
  void Btn_WakeUpFwClick();
  void Btn_DownloadEncryptFileClick();
  void Timer1Timer();

  // The window as the operations see it, every role played by this form.
  vorn::download::OperatorWindow operatorWindow();
  vorn::download::ProgressView& progress();

  std::optional<vorn::platform::PortId> portChoice() override;
  std::string portChoiceText() override;
  void showMessage(std::string_view text) override;
  void showFailure(std::string_view text, std::string_view cause) override;
  // The window's own message box, with its OK.
  void confirmBeforeSending(std::string_view text) override { showMessage(text); }
  // The program's arguments, without its name.
  const std::vector<std::string>& arguments() const { return commandLine_.arguments(); }
  std::string executableFolder() override;
  std::optional<std::string> chooseFile(std::string_view filter,
                                        std::string_view initialFolder) override;
  std::optional<vorn::download::FontChoice> chooseFont() override;
  void setStatusBarText(std::string_view text) override;
  void setCloseCommandEnabled(bool enabled) override;
  void processMessages() override;
  void keepAlive() override;
  void postClose() override;
  void startCountdownTimer(std::chrono::milliseconds interval) override;

  bool closeCommandEnabled() const { return closeCommandEnabled_; }

  // Started with a file (and a port) to download unattended.
  bool commandLineMode() const { return commandLine_.active(); }
  // See CommandLineMode::exitCode.
  int exitCode() const { return commandLine_.exitCode(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A message box with `icon`, or the line on standard error where no box can be seen.
  void showBox(QMessageBox::Icon icon, std::string_view text, std::string_view cause);
  void createStartButtons();
  void createSelectors();
  void createKeyWordButtons();
  void createHiddenDownloadControls();
  void createHiddenCommandControls();
  void createDelaySelectors();
  void connectHandlers();
  void resizeClient(int clientWidth, int clientHeight);
  void placeStatusBar();
  void selectPortItem(const std::string& itemText);
  void sendChannel(QPushButton* button, std::string_view channel);
  static vorn::download::CommandHooks disabledWhileRunning(QPushButton* button);

  vorn::platform::Platform& platform_;
  vorn::download::Session& session_;
  vorn::app::CommandLineMode commandLine_;
  // Started unattended, a question that nobody can see is answered No.
  vorn::app::QtQuestionBox questions_{commandLine_.active()};
  vorn::app::ErrorBox errorBox_;
  vorn::app::FormProgress progressRole_{
      [this]() -> vorn::download::ProgressView& { return progress(); }};
  bool closeCommandEnabled_ = true;
  static constexpr qint64 kMessageProcessingIntervalMs = 15;
  QElapsedTimer sinceMessagesProcessed_;
};
