#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FileFilter.h"
#include "app/KeyWords.h"
#include "app/MemoLines.h"
#include "app/Progress.h"
#include "app/StartUp.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "download/BinaryFileDownload.h"
#include "download/DlModeDownload.h"
#include "download/FontCodeTableDownload.h"
#include "download/Session.h"
#include "platform/FontRegistry.h"
#include "platform/sim/SimPlatform.h"

namespace {

using vorn::download::kBinaryFileFilter;
using vorn::download::kDlModeFileFilter;
using vorn::download::kFontCodeTableFilter;

QByteArrayList sentWrites(const vorn::sim::SimPlatform& sim) {
  QByteArrayList writes;
  for (const auto& call : sim.writes())
    writes << QByteArray(reinterpret_cast<const char*>(call.bytes.data()),
                         static_cast<qsizetype>(call.bytes.size()));
  return writes;
}

QByteArray receivedBy(vorn::sim::SimPlatform& sim, const std::string& device) {
  const auto& bytes = sim.device(device).received;
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

int successfulOpens(const vorn::sim::SimPlatform& sim) {
  return static_cast<int>(
      std::count_if(sim.opens().begin(), sim.opens().end(),
                    [](const vorn::sim::OpenCall& open) { return open.succeeded; }));
}

// Where the form draws a label's text, ink only, in the form's coordinates.
QRect inkOf(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QRect textBox = label.style()->itemTextRect(
      metrics, label.contentsRect(), label.alignment(), label.isEnabled(), label.text());
  const QPoint baseline = label.pos() + QPoint(textBox.left(), textBox.top() + metrics.ascent());
  return metrics.tightBoundingRect(label.text()).translated(baseline);
}

}  // namespace

class Unit1Test : public QObject {
  Q_OBJECT

  static inline const QByteArray kImageStart = "\x7fVORN-IMAGE";

  std::unique_ptr<vorn::sim::SimPlatform> sim;
  vorn::download::Session session;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TForm2> fontDialog;
  QStringList messages;
  QStringList errors;  // what the error box showed

  QTemporaryDir files;
  std::optional<std::string> chosenFile;  // what the file dialog answers
  int dialogsAsked = 0;

  void createForm(std::vector<std::string> arguments = {}) {
    WindowDialogs dialogs;
    dialogs.message = [this](std::string_view text) {
      messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    dialogs.chooseFile = [this](std::string_view, std::string_view) {
      ++dialogsAsked;
      return chosenFile;
    };
    dialogs.errorBox = [this](const QString& text) { errors << text; };
    form =
        std::make_unique<TForm1>(*sim, session, std::move(arguments), nullptr, std::move(dialogs));
  }

  // A file in the test's folder, which the file dialog then answers with.
  void chooseNewFile(const QString& name, const QByteArray& bytes) {
    QFile file(files.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    chosenFile = file.fileName().toStdString();
  }

  void click(const QString& buttonName) {
    auto* button = qobject_cast<QPushButton*>(control(buttonName));
    QVERIFY2(button != nullptr, qPrintable(buttonName));
    button->click();
  }

  void showForm() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

  QWidget* control(const QString& name) { return form->findChild<QWidget*>(name); }

  // The window with its font dialog, as the program creates them, on fonts in the test's folder.
  void createFormWithFontDialog() {
    createForm();
    fontDialog = std::make_unique<TForm2>(*sim, session);
    fontDialog->messageSink = [this](std::string_view text) {
      messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    form->Form2 = fontDialog.get();
    sim->setFontFolder(files.path().toStdString());
  }

  void addFont(const std::string& name, const QString& file, const QByteArray& bytes) {
    sim->simRegistry().setString(vorn::platform::kFontsKey, name, file.toStdString());
    QFile font(files.filePath(file));
    QVERIFY(font.open(QIODevice::WriteOnly));
    QCOMPARE(font.write(bytes), bytes.size());
  }

  // Runs `step` on the dialog while the font download waits for the operator's choice.
  void whileTheDialogWaits(const std::function<void(TForm2&)>& step) {
    QTimer::singleShot(0, this, [this, step] {
      QVERIFY(fontDialog->isVisible());
      QVERIFY(QTest::qWaitForWindowActive(fontDialog.get()));
      step(*fontDialog);
    });
  }

  // The LPT1 item, on a virtual printer that takes everything.
  void connectPrinter() {
    sim->addDevice("LPT1");
    form->ComboBox1->setCurrentIndex(1);
  }

 private slots:
  void init() {
    sim = std::make_unique<vorn::sim::SimPlatform>();
    session = {};
    messages.clear();
    errors.clear();
    chosenFile.reset();
    dialogsAsked = 0;
    QVERIFY(files.isValid());
  }

  void cleanup() {
    form.reset();
    fontDialog.reset();
    sim.reset();
  }

  void windowOpensCentredWithCaptionAndSize() {
    createForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("VORN Razeveri Vura  1.7.0.0z"));
    QCOMPARE(form->Width(), 400);
    QCOMPARE(form->Height(), 260);
    QCOMPARE(form->ClientHeight(), 260 - TForm1::kCaptionHeight - 2 * TForm1::kFrameBorder);
    const QRect desktop = form->screen()->virtualGeometry();
    QCOMPARE(form->pos(), QPoint(desktop.x() + (desktop.width() - 400) / 2,
                                 desktop.y() + (desktop.height() - 260) / 2));
    QCOMPARE(form->StatusBar1->geometry(), QRect(0, form->ClientHeight() - 20, form->width(), 20));
    QCOMPARE(form->font().pixelSize(), 10);
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    const auto row = [](const char* name, const char* caption, QRect geometry, bool visible) {
      QTest::newRow(name) << QString(name) << QString(caption) << geometry << visible;
    };
    row("Button1", "Download Firmware", {0, 11, 177, 33}, true);
    row("Button3", "Download True Type Font", {0, 54, 177, 33}, true);
    row("Button14", "Initialize the Printer", {0, 96, 177, 33}, true);
    row("Label1", "Connection Port", {182, 7, 94, 16}, true);
    row("Label2", "Font  Number", {182, 51, 80, 16}, true);
    row("Label8", "Input Command", {8, 15, 93, 16}, true);
    row("Button2", "Download DL Firmware", {0, 135, 176, 32}, false);
    row("Button8", "Change Mode", {182, 143, 118, 33}, false);
    row("Button9", "Download Binary File", {0, 170, 176, 33}, false);
    row("Button4", "Download Font Code Table", {0, 211, 176, 33}, false);
    row("Label3", "Table Number", {182, 96, 87, 16}, false);
    row("Label6", "package size", {319, 142, 81, 16}, false);
    row("Button5", "Continue", {0, 182, 98, 14}, false);
    row("Button6", "Button6", {0, 202, 59, 13}, false);
    row("Button7", "Button7", {65, 202, 59, 13}, false);
    row("Button10", "Channel00", {0, 245, 66, 27}, false);
    row("Button11", "Channel25", {72, 245, 65, 27}, false);
    row("Button12", "Channel49", {143, 245, 66, 27}, false);
    row("Button13", "continue read", {221, 117, 72, 27}, false);
    row("SendButton", "SEND", {182, 111, 118, 33}, false);
    row("Memo1", "", {247, 176, 169, 120}, false);
    row("Button15", "Initializing the Cutter", {408, 210, 177, 33}, false);
    row("Btn_DownloadBootLoader", "Download DL Firmware", {456, 7, 176, 32}, false);
    row("Btn_WakeUpFw", "Wake Up Firmware", {456, 47, 176, 32}, false);
    row("Btn_DownloadEncryptFile", "Download Encrypt File", {456, 87, 176, 32}, false);
    row("Label4", "command delay", {319, 7, 81, 16}, false);
    row("Label5", "wait delay", {319, 51, 81, 16}, false);
    row("Label7", "package delay", {319, 96, 81, 16}, false);
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    createForm();
    showForm();
    QWidget* widget = control(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->isVisible(), visible);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      // Labels grow to fit their text from the given corner.
      QCOMPARE(label->text(), caption);
      QCOMPARE(label->pos(), geometry.topLeft());
      QVERIFY(label->width() >= geometry.width() && label->height() >= geometry.height());
      QVERIFY(label->width() >= label->sizeHint().width());
      return;
    }
    QCOMPARE(widget->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(widget))
      QCOMPARE(button->text(), caption);
    else
      QCOMPARE(qobject_cast<QPlainTextEdit*>(widget)->toPlainText(), caption);
  }

  void comboBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QStringList slotNames;
    for (char letter = 'A'; letter <= 'Z'; ++letter) slotNames << QStringLiteral("T") + letter;
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << QStringList{"USB",         "LPT1",        "COM1 115200",
                                              "COM2 115200", "COM3 115200", "COM4 115200",
                                              "COM5 115200", "COM6 115200", "COM7 115200",
                                              "COM8 115200"}
                               << 0 << QRect(181, 24, 119, 21) << true;
    QTest::newRow("cbDownloadTTFont")
        << "cbDownloadTTFont" << slotNames << 0 << QRect(182, 67, 118, 21) << true;
    QTest::newRow("cbDownloadTable")
        << "cbDownloadTable" << slotNames << 0 << QRect(182, 112, 118, 21) << false;
    QTest::newRow("Combo_size") << "Combo_size" << QStringList{"4",   "8",   "16",  "32",  "64",
                                                               "128", "256", "512", "1024"}
                                << 7 << QRect(319, 158, 72, 21) << false;
    QTest::newRow("Combo_delay01")
        << "Combo_delay01" << QStringList{"0", "10", "50", "100", "200", "500"} << 0
        << QRect(319, 23, 72, 21) << false;
    QTest::newRow("Combo_delay02")
        << "Combo_delay02" << QStringList{"0", "50", "100", "500", "1000", "2000"} << 0
        << QRect(319, 67, 72, 21) << false;
    QTest::newRow("Combo_delay03")
        << "Combo_delay03" << QStringList{"0", "2", "5", "10", "20", "50", "100"} << 0
        << QRect(319, 112, 72, 21) << false;
  }

  void comboBoxes() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    createForm();
    showForm();
    auto* combo = qobject_cast<QComboBox*>(control(name));
    QVERIFY(combo != nullptr);
    QStringList actual;
    for (int i = 0; i < combo->count(); ++i) actual << combo->itemText(i);
    QCOMPARE(actual, items);
    QCOMPARE(combo->currentIndex(), selected);
    QCOMPARE(combo->currentText(), items[selected]);
    QCOMPARE(combo->geometry(), geometry);
    QCOMPARE(combo->isVisible(), visible);
    QVERIFY(combo->isEditable());
  }

  void fontsTimerAndFocus() {
    createForm();
    const auto check = [](QWidget* widget, int pixelSize, bool bold) {
      QCOMPARE(widget->font().pixelSize(), pixelSize);
      QCOMPARE(widget->font().bold(), bold);
    };
    check(form->Button1, 15, true);
    check(form->Button9, 15, true);
    check(form->Btn_WakeUpFw, 15, true);
    check(form->Button3, 11, true);
    check(form->Button15, 11, true);
    check(form->Label1, 15, false);
    check(form->Button10, 10, false);
    QCOMPARE(form->Button5->palette().color(QPalette::ButtonText), QColor(Qt::red));

    QCOMPARE(form->Timer1->interval(), 2000);
    QVERIFY(!form->Timer1->isActive());

    showForm();
    QCOMPARE(form->focusWidget(), form->Button1);
    QCOMPARE(form->Button1->nextInFocusChain()->objectName(), QStringLiteral("Button3"));
  }

  // Every caption reads whole between its button's frame and margins, hidden buttons included.
  void captionsFitTheirButtons() {
    createForm();
    showForm();
    const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (QPushButton* button : buttons) {
      QStyleOptionButton option;
      option.initFrom(button);
      const QStyle* style = button->style();
      const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
      const QFontMetrics metrics(button->font());
      const int advance = metrics.horizontalAdvance(button->text());
      const QString what = QStringLiteral("%1: \"%2\" needs %3 + %4, has %5 (%6 px)")
                               .arg(button->objectName(), button->text())
                               .arg(advance)
                               .arg(margin)
                               .arg(contents.width())
                               .arg(button->font().pixelSize());
      QVERIFY2(advance + margin <= contents.width(), qPrintable(what));
      QVERIFY2(metrics.height() <= contents.height(), qPrintable(what));
    }
  }

  // A label's text lies clear of every control, or wholly beneath one that covers it.
  void labelsClearTheControls() {
    createForm();
    showForm();
    for (const QLabel* label : form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QRect ink = inkOf(*label);
      for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const QLabel*>(control) != nullptr) continue;
        const QRect area = control->geometry();
        QVERIFY2(!area.intersects(ink) || area.contains(ink),
                 qPrintable(QStringLiteral("%1 reaches into %2")
                                .arg(label->objectName(), control->objectName())));
      }
    }
  }

  // Text typed over the list leaves no item selected and counts when it names an item.
  void typedPortText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("port");
    QTest::newRow("lpt1") << "lpt1"
                          << "LPT1";
    QTest::newRow("com3 115200") << "com3 115200"
                                 << "COM3 115200";
    QTest::newRow("usb") << "usb"
                         << "USB";
    QTest::newRow("COM3 without its rate") << "COM3"
                                           << "";
    QTest::newRow("COM9") << "COM9"
                          << "";
  }

  // The chosen port as the list names it; empty for none.
  QString chosenPort() const {
    const auto port = form->portChoice();
    return port ? QString::fromStdString(port->choiceText()) : QString();
  }

  void typedPortText() {
    QFETCH(QString, typed);
    QFETCH(QString, port);
    createForm();
    QLineEdit* edit = form->ComboBox1->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(form->ComboBox1->currentIndex(), -1);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(chosenPort(), port);
  }

  void keyWords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("dlFirmwareShown");
    QTest::addColumn<bool>("changeModeShown");
    QTest::addColumn<bool>("binaryFileShown");
    const QString twenty = "xwisp" + QString(15, 'a');
    QTest::newRow("nothing typed") << "" << false << false << false;
    QTest::newRow("wisp") << "wisp" << false << false << true;
    QTest::newRow("wisp then pqzrow") << "wisppqzrow" << true << false << false;
    QTest::newRow("pqzrow then wisp") << "pqzrowwisp" << false << false << true;
    QTest::newRow("kelvanorbit adds") << "wispkelvanorbit" << false << true << true;
    QTest::newRow("upper case") << "WISP" << false << false << false;
    QTest::newRow("after another character") << "xwisp" << false << false << false;
    QTest::newRow("after a control character") << "\x1bwisp" << false << false << false;
    QTest::newRow("21st character clears") << twenty + "b" + "wisp" << false << false << true;
    QTest::newRow("21st character is lost") << twenty + "wisp" << false << false << false;
  }

  void keyWords() {
    QFETCH(QString, typed);
    QFETCH(bool, dlFirmwareShown);
    QFETCH(bool, changeModeShown);
    QFETCH(bool, binaryFileShown);
    createForm();
    showForm();
    const int startHeight = form->ClientHeight();
    QTest::keyClicks(form->Button1, typed);
    QCOMPARE(form->Button2->isVisible(), dlFirmwareShown);
    QCOMPARE(form->Button8->isVisible(), changeModeShown);
    QCOMPARE(form->Button9->isVisible(), binaryFileShown);
    const bool anyShown = dlFirmwareShown || changeModeShown || binaryFileShown;
    QCOMPARE(form->ClientHeight(), anyShown ? 240 : startHeight);
    QCOMPARE(form->StatusBar1->geometry().bottom(), form->ClientHeight() - 1);
  }

  void keyWordsCountOnlyOnTheFirmwareButton() {
    createForm();
    QTest::keyClicks(form->Button14, "wisp");
    QCOMPARE(QString::fromStdString(session.KeyBuffer), QString());
    QVERIFY(form->Button9->isHidden());
    QTest::keyClicks(form->Button1, "wis");
    QCOMPARE(QString::fromStdString(session.KeyBuffer), QStringLiteral("wis"));
  }

  void portChoices_data() {
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<QString>("port");
    QTest::newRow("USB") << 0 << "USB";
    QTest::newRow("LPT1") << 1 << "LPT1";
    for (int com = 1; com <= 8; ++com)
      QTest::addRow("COM%d", com) << com + 1 << QStringLiteral("COM%1 115200").arg(com);
    QTest::newRow("no selection") << -1 << "";
  }

  void portChoices() {
    QFETCH(int, itemIndex);
    QFETCH(QString, port);
    createForm();
    form->ComboBox1->setCurrentIndex(itemIndex);
    QCOMPARE(chosenPort(), port);
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("selected");
    QTest::newRow("no argument") << QStringList{} << 0;
    QTest::newRow("file only") << QStringList{"fw.bin"} << 0;
    QTest::newRow("LPT1") << QStringList{"fw.bin", "LPT1"} << 1;
    QTest::newRow("lpt1") << QStringList{"fw.bin", "lpt1"} << 1;
    QTest::newRow("com3 with its rate") << QStringList{"fw.bin", "com3 115200"} << 4;
    QTest::newRow("COM9") << QStringList{"fw.bin", "COM9"} << -1;
    QTest::newRow("three arguments") << QStringList{"fw.bin", "LPT1", "x"} << 0;
  }

  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, selected);
    std::vector<std::string> args;
    for (const QString& argument : arguments) args.push_back(argument.toStdString());
    createForm(args);
    QCOMPARE(form->ComboBox1->currentIndex(), selected);
    QVERIFY(form->frmProgress != nullptr);
    QVERIFY(form->frmProgress->isHidden());
    QCOMPARE(form->arguments(), args);
  }

  // Command-line mode runs the firmware download while the window is created, then closes it; a
  // port name that matches no item leaves the window open after "Open port failed".
  void commandLineDownloadsTheFileAndClosesTheWindow() {
    QTemporaryFile image;
    QVERIFY(image.open());
    image.write(QByteArray(600, '\x5a'));
    image.close();
    sim->addDevice("LPT1");
    createForm({image.fileName().toStdString(), "lpt1"});
    form->show();
    QByteArray received(reinterpret_cast<const char*>(sim->device("LPT1").received.data()),
                        static_cast<qsizetype>(sim->device("LPT1").received.size()));
    QCOMPARE(received.size(), 184 + 3 + 600);
    QVERIFY(received.contains("D0,600\r\n\r\r" + QByteArray(600, '\x5a')));
    QVERIFY(messages.isEmpty());
    QTRY_VERIFY(!form->isVisible());

    createForm({image.fileName().toStdString(), "COM9"});
    showForm();
    QCOMPARE(messages, QStringList{"Open port failed"});
    QTest::qWait(50);
    QVERIFY(form->isVisible());
  }

  void closingDestroysTheProgressWindowUnlessRefused() {
    createForm();
    showForm();
    QPointer<TfrmProgress> progress = form->frmProgress;
    const QPoint position = form->pos();
    form->setCloseCommandEnabled(false);
    QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(form->isVisible());
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QVERIFY(!progress.isNull());

    form->setCloseCommandEnabled(true);
    QVERIFY(form->isVisible());
    QCOMPARE(form->pos(), position);
    QVERIFY(form->close());
    QVERIFY(progress.isNull());
    QVERIFY(form->frmProgress == nullptr);
  }

  void postedCloseArrivesThroughTheEventLoop() {
    createForm();
    showForm();
    form->postClose();
    QVERIFY(form->isVisible());
    QTRY_VERIFY(!form->isVisible());
  }

  void fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    // "*.*" is every file, names without a dot included: Qt's reading of it would hide them.
    QTest::newRow("firmware") << "*.bin (binary file)|*.bin|*.* |*.*"
                              << "*.bin (binary file) (*.bin);;*.* (*)";
    QTest::newRow("DL mode, trailing bar") << QString::fromLatin1(kDlModeFileFilter) << "*.* (*)";
    QTest::newRow("binary file") << QString::fromLatin1(kBinaryFileFilter) << "*.* (*)";
    QTest::newRow("code table") << QString::fromLatin1(kFontCodeTableFilter)
                                << "*.bin (Font Code Table) (*.bin);;*.* (*)";
    QTest::newRow("several patterns") << "Fonts|*.ttf;*.ttc"
                                      << "Fonts (*.ttf *.ttc)";
    QTest::newRow("every file among others") << "Images| *.bin ;*.*;"
                                             << "Images (*.bin *)";
    QTest::newRow("a dot inside a pattern stays") << "Tables|*.*.bin"
                                                  << "Tables (*.*.bin)";
    QTest::newRow("description without pattern") << "Any"
                                                 << "";
  }

  void fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QCOMPARE(vorn::app::toQtFileFilter(filter.toStdString()), qtFilter);
  }

  void fileChoiceGoesThroughTheReplaceableChooser() {
    createForm();
    std::string seenFilter;
    form->fileChooser = [&](std::string_view filter, std::string_view) {
      seenFilter = filter;
      return std::optional<std::string>("/tmp/fw.bin");
    };
    QCOMPARE(form->chooseFile("*.bin|*.bin", "/tmp"), std::optional<std::string>("/tmp/fw.bin"));
    QCOMPARE(seenFilter, std::string("*.bin|*.bin"));
    QVERIFY(QString::fromStdString(form->executableFolder()).endsWith('/'));
  }

  void statusBarShowsTheText() {
    createForm();
    form->setStatusBarText("1234 Bytes");
    QCOMPARE(form->StatusBar1->currentMessage(), QStringLiteral("1234 Bytes"));
  }

  // Buttons that never open a port: the self-test tells its checksum, the others do nothing yet.
  void buttonsWithoutAPort_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::newRow("Button6") << "Button6" << QStringList{"1275"};
    for (const char* name :
         {"Button7", "Btn_DownloadBootLoader", "Btn_WakeUpFw", "Btn_DownloadEncryptFile"})
      QTest::newRow(name) << name << QStringList{};
  }

  void buttonsWithoutAPort() {
    QFETCH(QString, button);
    QFETCH(QStringList, expectedMessages);
    createForm();
    connectPrinter();
    click(button);
    QVERIFY(sim->opens().empty());
    QCOMPARE(messages, expectedMessages);
  }

  // Each button reaches its own operation: without a printer it tells its failure text and sends
  // nothing; with one, the port opens once and the stream starts as that operation's does (the
  // streams themselves are pinned down with the operations).
  void operationButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QByteArray>("streamStart");
    QTest::addColumn<QStringList>("messagesWithPrinter");
    const QString failed = "Open port failed";
    const QString cant = "Can't open port";
    const auto row = [](const char* button, const QString& failure, const QByteArray& start,
                        const QStringList& messagesWithPrinter = {}) {
      QTest::newRow(button) << button << failure << start << messagesWithPrinter;
    };
    row("Button1", failed, QByteArray(20, '\r') + "~O\r\nTAVRI_FW_MARK_STRING,");
    row("Button2", cant, QByteArray(25, '\r') + "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,1500\r");
    row("Button4", failed, "\r\n~H,TTF_TABLE,Aimage,1500\r");
    row("Button9", failed, kImageStart, {"ok"});
    row("Button8", cant, "~~OBLOOPMZXPTECTIAN\r\n");
    row("Button10", failed, "\x10\x04\rpw=4719\rchan=0\r");
    row("Button11", failed, "\x10\x04\rpw=4719\rchan=25\r");
    row("Button12", failed, "\x10\x04\rpw=4719\rchan=49\r");
    row("Button13", failed, "\x10\x04\rrl\r");
    row("Button14", failed, "^Z\r\n");
    row("Button15", failed, "^D1,5\r\n");
    row("SendButton", failed, "MEMO LINE\r\n");
  }

  void operationButtons() {
    QFETCH(QString, button);
    QFETCH(QString, failure);
    QFETCH(QByteArray, streamStart);
    QFETCH(QStringList, messagesWithPrinter);
    chooseNewFile("image.bin", kImageStart + QByteArray(1500 - kImageStart.size(), '\x5a'));
    createForm();
    form->Memo1->setPlainText("MEMO LINE");
    form->ComboBox1->setCurrentIndex(1);  // LPT1, no printer there yet

    click(button);
    QCOMPARE(messages, QStringList{failure});
    QVERIFY(sim->writes().empty());

    messages.clear();
    sim->addDevice("LPT1");
    click(button);
    QCOMPARE(successfulOpens(*sim), 1);
    const QByteArray stream = receivedBy(*sim, "LPT1");
    QVERIFY2(stream.startsWith(streamStart),
             stream.left(streamStart.size() + 8).toPercentEncoding().constData());
    QCOMPARE(messages, messagesWithPrinter);
  }

  // The slot typed over "Table Number" counts in any case; other text is refused before the file
  // dialog or the port.
  void typedTableSlot_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("tc") << "tc" << QByteArray("\r\n~H,TTF_TABLE,Ccodes1,3\rabc");
    QTest::newRow("TZ") << "TZ" << QByteArray("\r\n~H,TTF_TABLE,Zcodes1,3\rabc");
    QTest::newRow("xx") << "xx" << QByteArray();
    QTest::newRow("TAB") << "TAB" << QByteArray();
  }

  void typedTableSlot() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stream);
    chooseNewFile("codes1.bin", "abc");
    createForm();
    connectPrinter();
    QLineEdit* edit = form->cbDownloadTable->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    form->Button4->click();
    if (stream.isEmpty()) {
      QCOMPARE(messages.size(), 1);
      QVERIFY2(messages[0].contains('"' + typed + '"'), qPrintable(messages[0]));
      QVERIFY(sim->opens().empty());
      QCOMPARE(dialogsAsked, 0);
      return;
    }
    QVERIFY(messages.isEmpty());
    QCOMPARE(receivedBy(*sim, "LPT1"), stream);
  }

  // "Download True Type Font": the dialog lists the fonts, and OK sends the chosen one to the slot
  // of "Font  Number", picked from the list or typed.
  void fontButtonSendsTheChosenFont_data() {
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<char>("letter");
    QTest::newRow("TC picked") << "TC" << false << 'C';
    QTest::newRow("tz typed") << "tz" << true << 'Z';
  }

  void fontButtonSendsTheChosenFont() {
    QFETCH(QString, slotText);
    QFETCH(bool, typed);
    QFETCH(char, letter);
    const QByteArray body = kImageStart + QByteArray(700 - kImageStart.size(), '\x33');
    createFormWithFontDialog();
    addFont("Sample Sans (TrueType)", "samples.ttf", body);
    addFont("Arched Serif (TrueType)", "arched.ttf", "x");
    connectPrinter();
    showForm();
    if (typed) {
      QLineEdit* edit = form->cbDownloadTTFont->lineEdit();
      edit->selectAll();
      QTest::keyClicks(edit, slotText);
    } else {
      form->cbDownloadTTFont->setCurrentIndex(form->cbDownloadTTFont->findText(slotText));
    }
    QStringList listed;
    whileTheDialogWaits([&](TForm2& dialog) {
      for (int row = 0; row < dialog.StringGrid1->rowCount(); ++row)
        listed << dialog.StringGrid1->item(row, 0)->text();
      dialog.StringGrid1->setCurrentCell(1, 0);
      dialog.Button1->click();
    });

    click("Button3");

    QCOMPARE(listed, (QStringList{"Arched Serif (TrueType)", "Sample Sans (TrueType)"}));
    QCOMPARE(receivedBy(*sim, "LPT1"),
             "\r\n~H,TTF," + QByteArray(1, letter) + "Sample Sans (TrueType),700\r" + body);
    QVERIFY(messages.isEmpty());
    QVERIFY(fontDialog->isHidden());
    QCOMPARE(form->StatusBar1->currentMessage(), QStringLiteral("700 Bytes"));
    QVERIFY(session.SelectedFontName.empty());
    QVERIFY(form->closeCommandEnabled());
  }

  // Every way out of the dialog but OK on a font sends nothing; when the operator turns to the main
  // window, the dialog closes.
  void fontDialogWithoutAChoice_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::newRow("Cancel") << "Cancel" << QStringList{};
    QTest::newRow("closed") << "closed" << QStringList{};
    QTest::newRow("main window activated") << "main window activated" << QStringList{};
    QTest::newRow("OK on an empty list") << "OK on an empty list" << QStringList{"Can't open font"};
  }

  void fontDialogWithoutAChoice() {
    QFETCH(QString, outcome);
    QFETCH(QStringList, expectedMessages);
    createFormWithFontDialog();
    if (outcome != "OK on an empty list") addFont("Sample Sans (TrueType)", "samples.ttf", "abc");
    connectPrinter();
    showForm();
    whileTheDialogWaits([&](TForm2& dialog) {
      dialog.StringGrid1->setCurrentCell(0, 0);
      if (outcome == "Cancel") dialog.Button2->click();
      if (outcome == "closed") dialog.close();
      if (outcome == "main window activated") form->activateWindow();
      if (outcome == "OK on an empty list") dialog.Button1->click();
    });

    click("Button3");

    QVERIFY(fontDialog->isHidden());
    QVERIFY(sim->opens().empty());
    QCOMPARE(messages, expectedMessages);
    QVERIFY(session.SelectedFontName.empty());
    QVERIFY(session.SelectedFontFile.empty());
  }

  // The port fails: "Open port failed"; pressing the button again shows the dialog afresh, with
  // nothing chosen.
  void fontWithThePortUnavailable() {
    createFormWithFontDialog();
    addFont("Sample Sans (TrueType)", "samples.ttf", "abc");
    form->ComboBox1->setCurrentIndex(1);  // LPT1, no printer there
    showForm();
    whileTheDialogWaits([](TForm2& dialog) {
      dialog.StringGrid1->setCurrentCell(0, 0);
      dialog.Button1->click();
    });
    click("Button3");
    QCOMPARE(messages, QStringList{"Open port failed"});
    QVERIFY(session.SelectedFontName.empty());
    QVERIFY(form->closeCommandEnabled());

    bool chosenWhileShown = true;
    whileTheDialogWaits([&](TForm2& dialog) {
      chosenWhileShown = !session.SelectedFontName.empty();
      dialog.Button2->click();
    });
    click("Button3");
    QVERIFY(!chosenWhileShown);
    QCOMPARE(messages, QStringList{"Open port failed"});
  }

  // A font value that is not text ends the operation in the general error report, and the dialog
  // closes: an OK in it would reach nothing.
  void unreadableFontListEndsInTheErrorReport() {
    createFormWithFontDialog();
    addFont("Sample Sans (TrueType)", "samples.ttf", "abc");
    sim->simRegistry().setValue(vorn::platform::kFontsKey, "Cache", {1, 2, 3, 4});
    connectPrinter();
    showForm();

    click("Button3");

    QCOMPARE(errors, QStringList{"Invalid data type for 'Cache'"});
    QVERIFY(fontDialog->isHidden());
    QVERIFY(sim->opens().empty());
    QVERIFY(messages.isEmpty());
  }

  // After a DL-mode download the progress window counts five seconds down in red on the window's
  // own timer and disappears at the fifth tick.
  void dlModeCountdownRunsOnTheWindowsTimer() {
    chooseNewFile("dl.bin", QByteArray(700, '\x11'));
    createForm();
    connectPrinter();
    form->Button2->click();
    QVERIFY(messages.isEmpty());
    TfrmProgress* progress = form->frmProgress;
    QVERIFY(form->Timer1->isActive());
    QCOMPARE(form->Timer1->interval(), 1000);
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->ggProgress->ForeColor(), QColor(Qt::red));
    QCOMPARE(progress->ggProgress->Progress(), 0);
    QCOMPARE(progress->ggProgress->MaxValue(), 5);

    QList<bool> visibleAfterTicks;
    connect(form->Timer1, &QTimer::timeout, this,
            [&] { visibleAfterTicks << progress->isVisible(); });
    form->Timer1->setInterval(5);
    QTRY_VERIFY(!progress->isVisible());
    QTest::qWait(50);  // no tick after the last
    QCOMPARE(visibleAfterTicks, (QList<bool>{true, true, true, true, false}));
    QCOMPARE(progress->ggProgress->Progress(), 5);
    QVERIFY(!form->Timer1->isActive());
  }

  // File names and messages reach the operator as typed, accents included.
  void nonAsciiTextShowsAsTyped() {
    const QString name = QStringLiteral("F\u00efrmware.bin");
    createForm();
    form->setStatusBarText(name.toStdString());
    QCOMPARE(form->StatusBar1->currentMessage(), name);

    connectPrinter();
    const QString missing = files.filePath(name);
    chosenFile = missing.toStdString();
    form->Button1->click();
    QCOMPARE(messages, QStringList{"Cannot open file " + missing});

    form->messageSink = nullptr;
    QString boxText;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxText = box->text();
        box->accept();
      }
    });
    closer.start(10);
    form->showMessage(("Cannot open file " + name).toStdString());
    QCOMPARE(boxText, "Cannot open file " + name);
  }

  void channelButtonIsDisabledWhileItsSequenceRuns() {
    createForm();
    connectPrinter();
    std::vector<bool> enabledAtWrites;
    sim->onWrite = [&](const vorn::sim::WriteCall&) {
      enabledAtWrites.push_back(form->Button11->isEnabled());
    };
    form->Button11->click();
    QCOMPARE(enabledAtWrites, std::vector<bool>(8, false));
    QVERIFY(form->Button11->isEnabled());
    QVERIFY(form->Button10->isEnabled());
  }

  void readButtonTogglesItsCaption() {
    createForm();
    connectPrinter();
    bool enabledAtWrite = true;
    sim->onWrite = [&](const vorn::sim::WriteCall&) {
      enabledAtWrite = enabledAtWrite && form->Button13->isEnabled();
    };
    form->Button13->click();
    QCOMPARE(form->Button13->text(), QStringLiteral("Stop Read"));
    form->Button13->click();
    QCOMPARE(form->Button13->text(), QStringLiteral("continue read"));
    QCOMPARE(sentWrites(*sim), (QByteArrayList{"\x10\x04\r", "rl\r", "\r"}));
    QVERIFY(!enabledAtWrite);
    QVERIFY(form->Button13->isEnabled());

    form->Button13->setText("Stop read");  // not the exact caption: idle
    form->Button13->click();
    QCOMPARE(form->Button13->text(), QStringLiteral("Stop Read"));
  }

  void memoLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::newRow("empty") << "" << QByteArrayList{};
    QTest::newRow("empty middle line") << "A\n\nB" << QByteArrayList{"A", "", "B"};
    QTest::newRow("final line break") << "A\nB\n" << QByteArrayList{"A", "B"};
    QTest::newRow("line break only") << "\n" << QByteArrayList{""};
    QTest::newRow("latin-1") << QString::fromLatin1("caf\xe9") << QByteArrayList{"caf\xe9"};
  }

  void memoLines() {
    QFETCH(QString, text);
    QFETCH(QByteArrayList, lines);
    createForm();
    form->Memo1->setPlainText(text);
    QByteArrayList actual;
    for (const std::string& line : vorn::app::MemoLines(*form->Memo1))
      actual << QByteArray::fromStdString(line);
    QCOMPARE(actual, lines);
  }

  void sendSplitsAWrappedLineAsTheMemoShowsIt() {
    createForm();
    connectPrinter();
    const QString longLine = QStringLiteral("the quick brown fox jumps over the lazy dog");
    form->Memo1->setPlainText(longLine);
    form->SendButton->click();

    const QByteArrayList writes = sentWrites(*sim);
    QCOMPARE(writes.size(), 2);
    QByteArray joined;
    for (const QByteArray& write : writes) {
      QVERIFY(write.endsWith("\r\n"));
      QVERIFY(write.size() > 2);
      joined += write.chopped(2);
    }
    QCOMPARE(joined, longLine.toLatin1());
  }
};

QTEST_MAIN(Unit1Test)
#include "Unit1Test.moc"
