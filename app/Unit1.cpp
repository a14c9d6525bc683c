#include "app/Unit1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <iostream>
#include <utility>

#include "app/CommandLineReport.h"
#include "app/FileFilter.h"
#include "app/FittedText.h"
#include "app/FormWidgets.h"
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
#include "download/TrueTypeFontDownload.h"
#include "port/PortChoice.h"
#include "port/PortMapping.h"

namespace {

using vorn::download::ReadState;

constexpr int kKeyWordClientHeight = 240;
constexpr int kStatusBarHeight = 20;
const QString kStopRead = QStringLiteral("Stop Read");
const QString kContinueRead = QStringLiteral("continue read");

QFont sizedFont(const QFont& base, int pixelSize, bool bold) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Text reaches the window as UTF-8: file names and messages show as the operator typed them.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget>
Widget* place(Widget* widget, const char* name, QRect geometry, bool visible) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  if (!visible) widget->hide();
  return widget;
}

QPushButton* makeButton(QWidget* form, const char* name, const char* caption, QRect geometry,
                        bool visible) {
  return place(new QPushButton(QString::fromLatin1(caption), form), name, geometry, visible);
}

// Labels are painted on the form itself, beneath every control that overlaps them, and grow to
// fit their text: the sizes given are what the text measured when the form was designed.
QLabel* makeLabel(QWidget* form, const char* name, const char* caption, QRect geometry,
                  bool visible) {
  auto* label = place(new QLabel(QString::fromLatin1(caption), form), name, geometry, visible);
  label->setFont(sizedFont(form->font(), 15, false));
  vorn::app::fitLabel(*label, geometry.size());
  label->lower();
  return label;
}

void fitCaptions(const QWidget& form) {
  for (QPushButton* button : form.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    vorn::app::fitCaption(*button);
}

// Typing into the box leaves no item selected, while the typed text stays.
void deselectWhenTyped(QComboBox* combo) {
  QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString& text) {
    if (combo->currentIndex() < 0) return;
    QLineEdit* edit = combo->lineEdit();
    const int cursor = edit->cursorPosition();
    combo->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
  });
}

QComboBox* makeCombo(QWidget* form, const char* name, const QStringList& items, int selected,
                     QRect geometry, bool visible) {
  auto* combo = place(new QComboBox(form), name, geometry, visible);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->addItems(items);
  combo->setCurrentIndex(selected);
  deselectWhenTyped(combo);
  return combo;
}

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
      arguments_(std::move(arguments)),
      errorBox_(std::move(dialogs.errorBox)) {
  setWindowTitle(QStringLiteral("VORN Razeveri Vura  1.7.0.0z"));
  setFont(vorn::app::formFont(10));
  createStartButtons();
  createSelectors();
  createKeyWordButtons();
  createHiddenDownloadControls();
  createHiddenCommandControls();
  createDelaySelectors();
  fitCaptions(*this);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(2000);
  connectHandlers();
  Button1->installEventFilter(this);
  Button1->setFocus();

  setClientHeight(200);
  setHeight(260);
  setWidth(400);
  vorn::app::centreOnDesktop(*this);

  try {
    FormCreate();
  } catch (...) {
    vorn::app::showErrorBox(std::current_exception(), errorBox_);
  }
}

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
  Label2 = makeLabel(this, "Label2", "Font  Number", {182, 51, 80, 16}, true);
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
  Label3 = makeLabel(this, "Label3", "Table Number", {182, 96, 87, 16}, false);
  cbDownloadTable = makeCombo(this, "cbDownloadTable", slotItems(), 0, {182, 112, 118, 21}, false);
  Label6 = makeLabel(this, "Label6", "package size", {319, 142, 81, 16}, false);
  Combo_size =
      makeCombo(this, "Combo_size", {"4", "8", "16", "32", "64", "128", "256", "512", "1024"}, 7,
                {319, 158, 72, 21}, false);
  Button5 = makeButton(this, "Button5", "Continue", {0, 182, 98, 14}, false);
  Button5->setFont(bold11);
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
  StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  placeStatusBar();
  QWidget::resizeEvent(event);
}

void TForm1::FormCreate() {
  frmProgress = new TfrmProgress(this, 0, 0, 0);
  if (arguments_.size() == 1) {
    Button1Click();
  } else if (arguments_.size() == 2) {
    selectPortItem(arguments_[1]);
    Button1Click();
  }
}

// A text that names no item stays in the box, as if typed, so that messages can name it.
void TForm1::selectPortItem(const std::string& itemText) {
  const int index = vorn::port::portItemIndex(itemText).value_or(-1);
  ComboBox1->setCurrentIndex(index);
  if (index < 0) ComboBox1->setEditText(QString::fromStdString(itemText));
}

void TForm1::FormClose() {
  delete frmProgress;
  frmProgress = nullptr;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!closeCommandEnabled_) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Button1 && event->type() == QEvent::KeyPress) {
    const QByteArray typed = static_cast<QKeyEvent*>(event)->text().toLatin1();
    for (char key : typed) Button1KeyPress(key);
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Button1KeyPress(char key) {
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

// Text typed over the list counts when it names an item, in any case. A port whose mapping is
// set but empty is no port: the failure's cause then says why.
int TForm1::GetPortCode() {
  const int code = vorn::port::portCodeOfChoice(ComboBox1->currentIndex(),
                                                ComboBox1->currentText().toStdString());
  return vorn::port::emptyMappingProblem(code) ? -1 : code;
}

std::string TForm1::portChoiceText() {
  return ComboBox1->currentText().toStdString();
}

void TForm1::Button1Click() {
  // In command-line mode the first argument names the file for the unattended download.
  const auto unattended = commandLineMode() ? std::optional(arguments_.front()) : std::nullopt;
  vorn::download::downloadFirmware(operatorWindow(), Combo_size->currentText().toInt(), unattended);
}

void TForm1::Button5Click() {
  vorn::download::repeatFirmwareDownload(
      operatorWindow(), [this](const std::string& caption) { Button5->setText(fromUtf8(caption)); });
}

void TForm1::Button6Click() {
  vorn::download::crc16SelfTest(operatorWindow());
}

void TForm1::Timer1Timer() {
  if (vorn::download::countdownTick(progress())) Timer1->stop();
}

void TForm1::Button2Click() {
  vorn::download::downloadDlFirmware(operatorWindow());
}

// A font list that cannot be read ends the operation in the general error report.
void TForm1::Button3Click() {
  try {
    vorn::download::downloadTrueTypeFont(operatorWindow(), cbDownloadTTFont->currentText().toStdString());
  } catch (...) {
    vorn::app::showErrorBox(std::current_exception(), errorBox_);
  }
}

void TForm1::Button4Click() {
  vorn::download::downloadFontCodeTable(operatorWindow(), cbDownloadTable->currentText().toStdString());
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

void TForm1::sendChannel(QPushButton* button, std::string_view channel) {
  vorn::download::SendChannelSequence(operatorWindow(), channel, disabledWhileRunning(button));
}

// The read state lives in the caption: anything but "Stop Read" is idle.
void TForm1::Button13Click() {
  const ReadState current = Button13->text() == kStopRead ? ReadState::Reading : ReadState::Idle;
  const ReadState next = vorn::download::ToggleRead(operatorWindow(), current, disabledWhileRunning(Button13));
  if (next != current) Button13->setText(next == ReadState::Reading ? kStopRead : kContinueRead);
}

vorn::download::CommandHooks TForm1::disabledWhileRunning(QPushButton* button) {
  return {[button] { button->setEnabled(false); }, [button] { button->setEnabled(true); }};
}

void TForm1::Btn_DownloadBootLoaderClick() {}
void TForm1::Btn_WakeUpFwClick() {}
void TForm1::Btn_DownloadEncryptFileClick() {}

void TForm1::showMessage(std::string_view text) {
  showFailure(text, {});
}

// The fixed text stays the box's main text; the cause goes on a line of its own below it.
// In command-line mode whoever started the program learns of every failure on standard error
// too; where nobody can see a box, that is all there is.
void TForm1::showFailure(std::string_view text, std::string_view cause) {
  // Asked to stop, the program ends as soon as the operation returns: nobody waits for a box.
  const bool interrupted = platform_.interruptSignal() != 0;
  if (commandLineMode() || interrupted)
    std::cerr << vorn::app::failureLine(text, cause) << std::endl;
  if (messageSink) {
    messageSink(text);
    return;
  }
  if (interrupted || (commandLineMode() && !vorn::app::boxesCanBeSeen())) return;
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(vorn::app::kApplicationTitle),
                  fromUtf8(text), QMessageBox::Ok);
  if (!cause.empty()) {
    QString line = fromUtf8(cause);
    line[0] = line[0].toUpper();
    box.setInformativeText(line + QLatin1Char('.'));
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
  const QString file = QFileDialog::getOpenFileName(this, QString(), fromUtf8(initialFolder),
                                                    vorn::app::toQtFileFilter(filter));
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

std::optional<vorn::download::FontChoice> TForm1::chooseFont() {
  if (Form2 == nullptr) return std::nullopt;
  return Form2->chooseFont();
}

void TForm1::setStatusBarText(std::string_view text) {
  StatusBar1->showMessage(fromUtf8(text));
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

vorn::download::OperatorWindow TForm1::operatorWindow() {
  return {session_, platform_, *this, *this, progressRole_, *this};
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
  unattendedCompleted_ = commandLineMode();
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}
