/*
 * Builds the main window from controls at fixed positions, connects each button to a handler that
 * passes the work to the download layer through operatorWindow(), and sizes the window in outer
 * and client terms. The constructor follows a set order: controls, caption fitting, status bar and
 * timer, signal wiring, the key filter on Button1, sizing and centring, and then FormCreate.
 * FormCreate creates the progress window, and in command-line mode it also picks the port and
 * starts the firmware download straight away. Keywords typed on Button1 bring up extra buttons and
 * make the window taller. The progress window is held by a raw pointer that FormClose and the
 * destructor delete.
 */
#include "app/Unit1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "app/FormControls.h"
#include "app/FormWidgets.h"
#include "app/KeyPressText.h"
#include "app/KeyWords.h"
#include "app/MemoLines.h"
#include "app/Progress.h"
#include "app/StartUp.h"
#include "app/Unit2.h"
#include "download/BinaryFileDownload.h"
#include "download/Countdown.h"
#include "download/Crc16SelfTest.h"
#include "download/DlModeDownload.h"
#include "download/FirmwareDownload.h"
#include "download/FirmwareRepeat.h"
#include "download/FontCodeTableDownload.h"
#include "download/SlotHeader.h"
#include "download/TrueTypeFontDownload.h"
#include "port/PortChoice.h"

namespace {

using vorn::download::ReadState;

// Taller than the starting 200 so that revealed buttons clear the 20-pixel status bar: at 240 the
// bar starts at 220, below Button9's bottom edge at 203, while at 200 it would start at 180 and
// cover it.
constexpr int kKeyWordClientHeight = 240;
constexpr int kStatusBarHeight = 20;
// These captions are also Button13's read state.
const QString kStopRead = QStringLiteral("Stop Read");
const QString kContinueRead = QStringLiteral("continue read");

using vorn::app::fitCaptions;
using vorn::app::makeButton;
using vorn::app::makeCombo;
using vorn::app::makeLabel;
using vorn::app::place;
using vorn::app::sizedFont;

// Twenty-six slot names, "TA" through "TZ".
QStringList slotItems() {
  QStringList items;
  for (char letter = 'A'; letter <= 'Z'; ++letter) items << QStringLiteral("T") + QChar(letter);
  return items;
}

QStringList portItems() {
  QStringList items;
  for (const std::string& item : vorn::port::portItems()) items << QString::fromStdString(item);
  return items;
}

}  // namespace

TForm1::TForm1(vorn::platform::Platform& platform, vorn::download::Session& session,
               std::vector<std::string> arguments, QWidget* parent, WindowDialogs dialogs)
    : QWidget(parent),
      messageSink(std::move(dialogs.message)),
      fileChooser(std::move(dialogs.chooseFile)),
      platform_(platform),
      session_(session),
      commandLine_(std::move(arguments)),
      errorBox_(std::move(dialogs.errorBox)) {
  setWindowTitle(QStringLiteral("VORN Razeveri Vura  1.7.0.0z"));
  setFont(vorn::app::formFont(10));
  createStartButtons();
  createSelectors();
  createKeyWordButtons();
  createHiddenDownloadControls();
  createHiddenCommandControls();
  createDelaySelectors();
  // Runs once every control exists, so it reaches all their captions.
  fitCaptions(*this);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Timer1Timer stops it once countdownTick reports the end.
  Timer1->setInterval(2000);
  connectHandlers();
  // The filter passes keystrokes on Button1 to the keyword buffer, and the focus makes typing
  // reach it at start-up.
  Button1->installEventFilter(this);
  Button1->setFocus();

  // The last call on each axis wins: setHeight(260) replaces the 200 just set with 260 minus the
  // caption and two borders, and setWidth(400) sets the client width to 400 minus two borders.
  setClientHeight(200);
  setHeight(260);
  setWidth(400);
  vorn::app::centreOnDesktop(*this);

  // Whatever FormCreate throws, including a failure from a command-line download, is shown in the
  // error box and does not escape the constructor.
  try {
    FormCreate();
  } catch (...) {
    vorn::app::showErrorBox(std::current_exception(), errorBox_);
  }
}

// FormClose nulls the pointer, so after a close this delete does nothing.
TForm1::~TForm1() {
  delete frmProgress;
}

void TForm1::createStartButtons() {
  const QFont bold15 = sizedFont(font(), 15, true);
  const QFont bold11 = sizedFont(font(), 11, true);
  Button1 = makeButton(this, "Button1", "Download Firmware", {0, 11, 177, 33}, true);
  Button1->setFont(bold15);
  Button3 = makeButton(this, "Button3", "Download True Type Font", {0, 54, 177, 33}, true);
  Button3->setFont(bold11);
  Button14 = makeButton(this, "Button14", "Initialize the Printer", {0, 96, 177, 33}, true);
  Button14->setFont(bold11);
}

void TForm1::createSelectors() {
  Label1 = makeLabel(this, "Label1", "Connection Port", {182, 7, 94, 16}, true);
  ComboBox1 = makeCombo(this, "ComboBox1", portItems(), 0, {181, 24, 119, 21}, true);
  Label2 = makeLabel(this, "Label2", vorn::download::kFontSlotLabel, {182, 51, 80, 16}, true);
  cbDownloadTTFont = makeCombo(this, "cbDownloadTTFont", slotItems(), 0, {182, 67, 118, 21}, true);
  Label8 = makeLabel(this, "Label8", "Input Command", {8, 15, 93, 16}, true);
}

void TForm1::createKeyWordButtons() {
  const QFont bold15 = sizedFont(font(), 15, true);
  Button2 = makeButton(this, "Button2", "Download DL Firmware", {0, 135, 176, 32}, false);
  Button8 = makeButton(this, "Button8", "Change Mode", {182, 143, 118, 33}, false);
  Button9 = makeButton(this, "Button9", "Download Binary File", {0, 170, 176, 33}, false);
  for (QPushButton* button : {Button2, Button8, Button9}) button->setFont(bold15);
}

void TForm1::createHiddenDownloadControls() {
  const QFont bold11 = sizedFont(font(), 11, true);
  Button4 = makeButton(this, "Button4", "Download Font Code Table", {0, 211, 176, 33}, false);
  Button4->setFont(bold11);
  Label3 = makeLabel(this, "Label3", vorn::download::kTableSlotLabel, {182, 96, 87, 16}, false);
  cbDownloadTable = makeCombo(this, "cbDownloadTable", slotItems(), 0, {182, 112, 118, 21}, false);
  Label6 = makeLabel(this, "Label6", "package size", {319, 142, 81, 16}, false);
  Combo_size =
      makeCombo(this, "Combo_size", {"4", "8", "16", "32", "64", "128", "256", "512", "1024"}, 7,
                {319, 158, 72, 21}, false);
  Button5 = makeButton(this, "Button5", "Continue", {0, 182, 98, 14}, false);
  Button5->setFont(bold11);
  // Only Button5's caption colour changes; the rest of its palette is kept.
  QPalette red = Button5->palette();
  red.setColor(QPalette::ButtonText, Qt::red);
  Button5->setPalette(red);
  Button6 = makeButton(this, "Button6", "Button6", {0, 202, 59, 13}, false);
  Button7 = makeButton(this, "Button7", "Button7", {65, 202, 59, 13}, false);
}

void TForm1::createHiddenCommandControls() {
  const QFont bold15 = sizedFont(font(), 15, true);
  Button10 = makeButton(this, "Button10", "Channel00", {0, 245, 66, 27}, false);
  Button11 = makeButton(this, "Button11", "Channel25", {72, 245, 65, 27}, false);
  Button12 = makeButton(this, "Button12", "Channel49", {143, 245, 66, 27}, false);
  Button13 = makeButton(this, "Button13", "continue read", {221, 117, 72, 27}, false);
  SendButton = makeButton(this, "SendButton", "SEND", {182, 111, 118, 33}, false);
  Memo1 = place(new QPlainTextEdit(this), "Memo1", {247, 176, 169, 120}, false);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Button15 = makeButton(this, "Button15", "Initializing the Cutter", {408, 210, 177, 33}, false);
  Button15->setFont(sizedFont(font(), 11, true));
  Btn_DownloadBootLoader =
      makeButton(this, "Btn_DownloadBootLoader", "Download DL Firmware", {456, 7, 176, 32}, false);
  Btn_WakeUpFw = makeButton(this, "Btn_WakeUpFw", "Wake Up Firmware", {456, 47, 176, 32}, false);
  Btn_DownloadEncryptFile = makeButton(this, "Btn_DownloadEncryptFile", "Download Encrypt File",
                                       {456, 87, 176, 32}, false);
  for (QPushButton* button : {Btn_DownloadBootLoader, Btn_WakeUpFw, Btn_DownloadEncryptFile})
    button->setFont(bold15);
}

// Never shown and read by nothing; kept in the column right of the window above the packet size.
void TForm1::createDelaySelectors() {
  Label4 = makeLabel(this, "Label4", "command delay", {319, 7, 81, 16}, false);
  Combo_delay01 = makeCombo(this, "Combo_delay01", {"0", "10", "50", "100", "200", "500"}, 0,
                            {319, 23, 72, 21}, false);
  Label5 = makeLabel(this, "Label5", "wait delay", {319, 51, 81, 16}, false);
  Combo_delay02 = makeCombo(this, "Combo_delay02", {"0", "50", "100", "500", "1000", "2000"}, 0,
                            {319, 67, 72, 21}, false);
  Label7 = makeLabel(this, "Label7", "package delay", {319, 96, 81, 16}, false);
  Combo_delay03 = makeCombo(this, "Combo_delay03", {"0", "2", "5", "10", "20", "50", "100"}, 0,
                            {319, 112, 72, 21}, false);
}

void TForm1::connectHandlers() {
  // There are nineteen entries. clicked carries a bool that Qt drops, because the handlers take no
  // arguments.
  const std::pair<QPushButton*, void (TForm1::*)()> wiring[] = {
      {Button1, &TForm1::Button1Click},
      {Button2, &TForm1::Button2Click},
      {Button3, &TForm1::Button3Click},
      {Button4, &TForm1::Button4Click},
      {Button5, &TForm1::Button5Click},
      {Button6, &TForm1::Button6Click},
      {Button7, &TForm1::Button7Click},
      {Button8, &TForm1::Button8Click},
      {Button9, &TForm1::Button9Click},
      {Button10, &TForm1::Button10Click},
      {Button11, &TForm1::Button11Click},
      {Button12, &TForm1::Button12Click},
      {Button13, &TForm1::Button13Click},
      {Button14, &TForm1::Button14Click},
      {Button15, &TForm1::Button15Click},
      {SendButton, &TForm1::SendButtonClick},
      {Btn_DownloadBootLoader, &TForm1::Btn_DownloadBootLoaderClick},
      {Btn_WakeUpFw, &TForm1::Btn_WakeUpFwClick},
      {Btn_DownloadEncryptFile, &TForm1::Btn_DownloadEncryptFileClick},
  };
  for (const auto& [button, handler] : wiring)
    connect(button, &QPushButton::clicked, this, handler);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

// The height is unchanged; only the client width moves, to the outer width minus a border on each
// side.
void TForm1::setWidth(int outerWidth) {
  resizeClient(outerWidth - 2 * kFrameBorder, height());
}

void TForm1::setHeight(int outerHeight) {
  resizeClient(width(), outerHeight - kCaptionHeight - 2 * kFrameBorder);
}

void TForm1::setClientHeight(int clientHeight) {
  resizeClient(width(), clientHeight);
}

// A hidden window gets its resize event only when shown; the status bar follows at once.
void TForm1::resizeClient(int clientWidth, int clientHeight) {
  resize(clientWidth, clientHeight);
  placeStatusBar();
}

void TForm1::placeStatusBar() {
  // Spans the full width along the bottom 20 pixels; at client height 240 it starts at y 220.
  StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

// Also keeps the bar in place when the window system or the operator resizes the window.
void TForm1::resizeEvent(QResizeEvent* event) {
  placeStatusBar();
  QWidget::resizeEvent(event);
}

void TForm1::FormCreate() {
  // The progress window starts with range 0..0.
  frmProgress = new TfrmProgress(this, 0, 0, 0);
  // Only a command-line start goes further. A port given there is selected first, then the
  // firmware download starts as if Button1 had been clicked.
  if (!commandLine_.active()) return;
  if (const auto port = commandLine_.portText()) selectPortItem(*port);
  Button1Click();
}

// A text that names no item stays in the box, as if typed, so that messages can name it.
void TForm1::selectPortItem(const std::string& itemText) {
  // No match gives -1, which clears the selection before the text is written in.
  const int index = vorn::port::portItemIndex(itemText).value_or(-1);
  ComboBox1->setCurrentIndex(index);
  if (index < 0) ComboBox1->setEditText(QString::fromStdString(itemText));
}

void TForm1::FormClose() {
  // Nulled so that the destructor's delete does nothing.
  delete frmProgress;
  frmProgress = nullptr;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // While the close command is disabled the window stays open and FormClose does not run.
  if (!closeCommandEnabled_) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Every character a key press produces is fed in, one at a time. The event then goes on to the
  // base filter, so the button still handles the key.
  if (watched == Button1 && event->type() == QEvent::KeyPress) {
    const QByteArray typed = vorn::app::keyBufferText(*static_cast<QKeyEvent*>(event));
    for (char key : typed) Button1KeyPress(key);
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Button1KeyPress(char key) {
  // takeKeyCharacter adds the character to the session's KeyBuffer and reports a keyword when one
  // is complete. Each keyword makes the window taller; Button2 and Button9 are shown one at a
  // time.
  switch (vorn::app::takeKeyCharacter(session_.KeyBuffer, key)) {
    case vorn::app::KeyWord::DlFirmware:
      setClientHeight(kKeyWordClientHeight);
      Button9->hide();
      Button2->show();
      break;
    case vorn::app::KeyWord::ChangeMode:
      setClientHeight(kKeyWordClientHeight);
      Button8->show();
      break;
    case vorn::app::KeyWord::BinaryFile:
      setClientHeight(kKeyWordClientHeight);
      Button2->hide();
      Button9->show();
      break;
    case vorn::app::KeyWord::None:
      break;
  }
}

void TForm1::Button1Click() {
  // The packet size comes from Combo_size's text, so "512" gives 512 and a non-numeric text gives
  // 0. In command-line mode, unattendedFile names the file to send.
  vorn::download::downloadFirmware(operatorWindow(), Combo_size->currentText().toInt(),
                                   commandLine_.unattendedFile());
}

void TForm1::Button5Click() {
  // The operation sets Button5's caption through this callback, converting it from UTF-8.
  vorn::download::repeatFirmwareDownload(operatorWindow(), [this](const std::string& caption) {
    Button5->setText(vorn::app::fromUtf8(caption));
  });
}

void TForm1::Button6Click() {
  vorn::download::crc16SelfTest(operatorWindow());
}

void TForm1::Timer1Timer() {
  // The current progress view is passed to countdownTick each time the timer fires.
  if (vorn::download::countdownTick(progress())) Timer1->stop();
}

void TForm1::Button2Click() {
  vorn::download::downloadDlFirmware(operatorWindow());
}

void TForm1::Button3Click() {
  // The slot is passed as its text, for example "TA".
  vorn::download::downloadTrueTypeFont(operatorWindow(),
                                       cbDownloadTTFont->currentText().toStdString());
}

void TForm1::Button4Click() {
  vorn::download::downloadFontCodeTable(operatorWindow(),
                                        cbDownloadTable->currentText().toStdString());
}

void TForm1::Button9Click() {
  vorn::download::downloadBinaryFile(operatorWindow());
}

void TForm1::Button7Click() {}

void TForm1::Button8Click() {
  vorn::download::ChangeMode(operatorWindow());
}
void TForm1::Button14Click() {
  vorn::download::InitializePrinter(operatorWindow());
}
void TForm1::Button15Click() {
  vorn::download::InitializeCutter(operatorWindow());
}
void TForm1::SendButtonClick() {
  // Memo1's lines are passed to SendLines through MemoLines.
  vorn::download::SendLines(operatorWindow(), vorn::app::MemoLines(*Memo1));
}

void TForm1::Button10Click() {
  sendChannel(Button10, "0");
}
void TForm1::Button11Click() {
  sendChannel(Button11, "25");
}
void TForm1::Button12Click() {
  sendChannel(Button12, "49");
}

// The button is disabled while the sequence runs and enabled again afterwards.
void TForm1::sendChannel(QPushButton* button, std::string_view channel) {
  vorn::download::SendChannelSequence(operatorWindow(), channel, disabledWhileRunning(button));
}

// The read state lives in the caption: anything but "Stop Read" is idle.
void TForm1::Button13Click() {
  const ReadState current = Button13->text() == kStopRead ? ReadState::Reading : ReadState::Idle;
  const ReadState next =
      vorn::download::ToggleRead(operatorWindow(), current, disabledWhileRunning(Button13));
  // The caption changes only when ToggleRead changes the state: Reading shows "Stop Read", and
  // Idle shows "continue read", the caption the button starts with.
  if (next != current) Button13->setText(next == ReadState::Reading ? kStopRead : kContinueRead);
}

vorn::download::CommandHooks TForm1::disabledWhileRunning(QPushButton* button) {
  // The first hook disables the button and the second enables it again. Both hold the raw button
  // pointer.
  return {[button] { button->setEnabled(false); }, [button] { button->setEnabled(true); }};
}

void TForm1::Btn_DownloadBootLoaderClick() {}
void TForm1::Btn_WakeUpFwClick() {}
void TForm1::Btn_DownloadEncryptFileClick() {}
