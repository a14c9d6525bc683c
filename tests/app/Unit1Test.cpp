// The main window offscreen on the sim backend: its controls, key words, port choice, command
// line, and each button reaching its operation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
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
#include "tests/support/CaseName.h"
#include "tests/support/QtEvents.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StreamAssertion.h"

namespace {

using namespace std::chrono_literals;
using vorn::download::kBinaryFileFilter;
using vorn::download::kDlModeFileFilter;
using vorn::download::kFontCodeTableFilter;
using vorn::test::Bytes;
using vorn::test::processEventsUntil;

// Prefix placed at the head of the test files, so the binary-file row can check that the stream
// starts with the file's own bytes and the font test can check that the body follows its header
// unchanged.
const QByteArray kImageStart = "\x7fVORN-IMAGE";

// Turns each write the sim recorded into its own QByteArray, in the order the writes were made, so
// a test sees how the bytes were split across calls and not only their sum; the read button, for
// one, expects three separate writes.
QByteArrayList sentWrites(const vorn::sim::SimPlatform& sim) {
  QByteArrayList writes;
  for (const auto& call : sim.writes())
    writes << QByteArray(reinterpret_cast<const char*>(call.bytes.data()),
                         static_cast<qsizetype>(call.bytes.size()));
  return writes;
}

// Everything the named sim device took in, as one array with the write boundaries gone; it suits
// checks on how a stream starts or on its total size.
QByteArray receivedBy(vorn::sim::SimPlatform& sim, const std::string& device) {
  const auto& bytes = sim.device(device).received;
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// Copies the bytes into the Bytes container that EXPECT_STREAM_EQ compares against a sim device's
// received bytes.
Bytes bytesOf(const QByteArray& bytes) {
  return Bytes(bytes.begin(), bytes.end());
}

// Counts only the opens recorded as succeeded, so an attempt that failed, such as one made before
// the device exists, does not add to the total.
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
  // itemTextRect gives the text box inside the label; its top plus the font's ascent is the
  // baseline, and adding pos() moves that point into the form. tightBoundingRect is measured from
  // a baseline origin, so translating it there places the ink. For example, a label at (182, 7)
  // whose text box starts at (0, 0) with ascent 12 has its baseline at (182, 19).
  const QPoint baseline = label.pos() + QPoint(textBox.left(), textBox.top() + metrics.ascent());
  return metrics.tightBoundingRect(label.text()).translated(baseline);
}

// Fixture that builds the main window on a simulated platform, with its dialogs answered by
// lambdas that record what they were asked or told. Tests call createForm first and then work on
// form; messages, errors, chosenFile and dialogsAsked are how they steer the dialogs and observe
// them.
class MainWindow : public testing::Test {
 protected:
  // The temporary folder must exist, since chooseNewFile and addFont write their files into it and
  // the sim's font folder points at it.
  void SetUp() override { ASSERT_TRUE(files.isValid()); }

  // Each call builds a new window and replaces any earlier one, which the command-line test relies
  // on to try a second argument list. An empty list is an ordinary start with no command-line
  // arguments.
  void createForm(std::vector<std::string> arguments = {}) {
    WindowDialogs dialogs;
    // Message text arrives as UTF-8 and is decoded as such, so accented file names reach messages
    // unchanged.
    dialogs.message = [this](std::string_view text) {
      messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    // The filter and the folder are ignored. The answer is whatever chosenFile holds at the time
    // of the call, so a test may set it after creating the window, and each request is counted.
    dialogs.chooseFile = [this](std::string_view, std::string_view) {
      ++dialogsAsked;
      return chosenFile;
    };
    // The general error report goes to its own list, apart from ordinary messages, so tests can
    // tell which path a failure took.
    dialogs.errorBox = [this](const QString& text) { errors << text; };
    form =
        std::make_unique<TForm1>(sim, session, std::move(arguments), nullptr, std::move(dialogs));
  }

  // A file in the test's folder, which the file dialog then answers with.
  void chooseNewFile(const QString& name, const QByteArray& bytes) {
    // The QFile closes when it goes out of scope, so the bytes are on disk before any button reads
    // the file.
    QFile file(files.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    chosenFile = file.fileName().toStdString();
  }

  void click(const QString& buttonName) {
    // Looks the button up by object name; a missing control, or one that is not a button, fails
    // here with its name in the report instead of being clicked through a null pointer.
    auto* button = qobject_cast<QPushButton*>(control(buttonName));
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    button->click();
  }

  void showForm() {
    form->show();
    // Waits until the window is exposed, since visibility, focus and laid-out geometry only settle
    // once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // Searches all descendants by object name and gives null when none matches.
  QWidget* control(const QString& name) { return form->findChild<QWidget*>(name); }

  // The chosen port as the list names it; empty for none.
  QString chosenPort() const {
    // portChoice gives nothing when neither the selected item nor the typed text names an item.
    const auto port = form->portChoice();
    return port ? QString::fromStdString(port->choiceText()) : QString();
  }

  // The window with its font dialog, as the program creates them, on fonts in the test's folder.
  void createFormWithFontDialog() {
    createForm();
    // The fixture makes and owns the font dialog, then hands it to the window as a plain pointer
    // through Form2; the dialog's own messages join the same list as the window's.
    fontDialog = std::make_unique<TForm2>(sim, session);
    fontDialog->messageSink = [this](std::string_view text) {
      messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    form->Form2 = fontDialog.get();
    // Fonts registered by addFont name bare files, which the sim then looks for in this folder.
    sim.setFontFolder(files.path().toStdString());
  }

  void addFont(const std::string& name, const QString& file, const QByteArray& bytes) {
    // Registers the font under its display name in the sim's font key, with the file name as the
    // value, then writes that file into the test's folder with the given bytes.
    sim.simRegistry().setString(vorn::platform::kFontsKey, name, file.toStdString());
    QFile font(files.filePath(file));
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    ASSERT_EQ(font.write(bytes), bytes.size());
  }

  // Runs `step` on the dialog while the font download waits for the operator's choice.
  void whileTheDialogWaits(const std::function<void(TForm2&)>& step) {
    // A zero-delay timer fires only once control returns to an event loop, so when this is called
    // before a button click, the step runs inside the wait the font download makes for the dialog.
    // Because the timer is tied to the dialog, it is dropped if the dialog is destroyed first. An
    // ASSERT here returns only from the lambda, so the step is skipped unless the dialog is shown
    // and active.
    QTimer::singleShot(0, fontDialog.get(), [this, step] {
      ASSERT_TRUE(fontDialog->isVisible());
      ASSERT_TRUE(QTest::qWaitForWindowActive(fontDialog.get()));
      step(*fontDialog);
    });
  }

  // The LPT1 item, on a virtual printer that takes everything.
  void connectPrinter() {
    // The device is added before its item is chosen; index 1 is the LPT1 item in the port list.
    sim.addDevice("LPT1");
    form->ComboBox1->setCurrentIndex(1);
  }

  QTemporaryDir files;
  vorn::sim::SimPlatform sim;
  vorn::download::Session session;
  QStringList messages;
  QStringList errors;                     // what the error box showed
  std::optional<std::string> chosenFile;  // what the file dialog answers
  // Counts file-dialog requests; a refused table slot must leave this at zero.
  int dialogsAsked = 0;
  // Declared last, so that the windows go before what they use.
  std::unique_ptr<TForm2> fontDialog;
  std::unique_ptr<TForm1> form;
};

// A table of rows, each on a window of its own.
template <typename Row>
class MainWindowRows : public MainWindow, public testing::WithParamInterface<Row> {};

TEST_F(MainWindow, OpensCentredWithCaptionAndSize) {
  createForm();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("VORN Razeveri Vura  1.7.0.0z"));
  EXPECT_EQ(form->Width(), 400);
  EXPECT_EQ(form->Height(), 260);
  // The client area is the outer height less the caption and one frame border on each side.
  EXPECT_EQ(form->ClientHeight(), 260 - TForm1::kCaptionHeight - 2 * TForm1::kFrameBorder);
  const QRect desktop = form->screen()->virtualGeometry();
  // The window is centred on the virtual desktop: on a 1920 x 1080 desktop at the origin it sits
  // at ((1920 - 400) / 2, (1080 - 260) / 2) = (760, 410).
  EXPECT_EQ(form->pos(), QPoint(desktop.x() + (desktop.width() - 400) / 2,
                                desktop.y() + (desktop.height() - 260) / 2));
  // The status bar spans the full width and takes the bottom 20 pixels of the client area.
  EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, form->ClientHeight() - 20, form->width(), 20));
  EXPECT_EQ(form->font().pixelSize(), 10);
}

// One row per control: its name, its caption or text, its expected geometry, and whether it shows
// on a freshly shown window.
struct ControlCase {
  const char* tag;  // the control's name
  QString caption;
  QRect geometry;
  bool visible;
};

// Lets gtest print a row as just its tag in failure output, instead of its raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowControls = MainWindowRows<ControlCase>;

// Labels are checked loosely because they grow to fit their text; every other control must match
// its geometry exactly.
TEST_P(MainWindowControls, CaptionGeometryAndVisibility) {
  const ControlCase& c = GetParam();
  createForm();
  showForm();
  QWidget* widget = control(c.tag);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->isVisible(), c.visible);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Labels grow to fit their text from the given corner.
    EXPECT_EQ(label->text(), c.caption);
    EXPECT_EQ(label->pos(), c.geometry.topLeft());
    EXPECT_GE(label->width(), c.geometry.width());
    EXPECT_GE(label->height(), c.geometry.height());
    EXPECT_GE(label->width(), label->sizeHint().width());
    return;
  }
  EXPECT_EQ(widget->geometry(), c.geometry);
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    EXPECT_EQ(button->text(), c.caption);
  } else {
    // A control that is neither a label nor a button is taken to be a plain-text edit; among these
    // rows that is Memo1.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widget)->toPlainText(), c.caption);
  }
}

// Rows marked false are controls that exist but stay hidden on a freshly shown window; a hidden
// control still reports the geometry it will have once shown.
INSTANTIATE_TEST_SUITE_P(
    Form, MainWindowControls,
    testing::Values(
        ControlCase{"Button1", "Download Firmware", {0, 11, 177, 33}, true},
        ControlCase{"Button3", "Download True Type Font", {0, 54, 177, 33}, true},
        ControlCase{"Button14", "Initialize the Printer", {0, 96, 177, 33}, true},
        ControlCase{"Label1", "Connection Port", {182, 7, 94, 16}, true},
        ControlCase{"Label2", "Font  Number", {182, 51, 80, 16}, true},
        ControlCase{"Label8", "Input Command", {8, 15, 93, 16}, true},
        ControlCase{"Button2", "Download DL Firmware", {0, 135, 176, 32}, false},
        ControlCase{"Button8", "Change Mode", {182, 143, 118, 33}, false},
        ControlCase{"Button9", "Download Binary File", {0, 170, 176, 33}, false},
        ControlCase{"Button4", "Download Font Code Table", {0, 211, 176, 33}, false},
        ControlCase{"Label3", "Table Number", {182, 96, 87, 16}, false},
        ControlCase{"Label6", "package size", {319, 142, 81, 16}, false},
        ControlCase{"Button5", "Continue", {0, 182, 98, 14}, false},
        ControlCase{"Button6", "Button6", {0, 202, 59, 13}, false},
        ControlCase{"Button7", "Button7", {65, 202, 59, 13}, false},
        ControlCase{"Button10", "Channel00", {0, 245, 66, 27}, false},
        ControlCase{"Button11", "Channel25", {72, 245, 65, 27}, false},
        ControlCase{"Button12", "Channel49", {143, 245, 66, 27}, false},
        ControlCase{"Button13", "continue read", {221, 117, 72, 27}, false},
        ControlCase{"SendButton", "SEND", {182, 111, 118, 33}, false},
        ControlCase{"Memo1", "", {247, 176, 169, 120}, false},
        ControlCase{"Button15", "Initializing the Cutter", {408, 210, 177, 33}, false},
        ControlCase{"Btn_DownloadBootLoader", "Download DL Firmware", {456, 7, 176, 32}, false},
        ControlCase{"Btn_WakeUpFw", "Wake Up Firmware", {456, 47, 176, 32}, false},
        ControlCase{"Btn_DownloadEncryptFile", "Download Encrypt File", {456, 87, 176, 32}, false},
        ControlCase{"Label4", "command delay", {319, 7, 81, 16}, false},
        ControlCase{"Label5", "wait delay", {319, 51, 81, 16}, false},
        ControlCase{"Label7", "package delay", {319, 96, 81, 16}, false}),
    vorn::test::TagName());

// selected is the index the combo starts on. Every row keeps it within items, since the test
// indexes items with it.
struct ComboCase {
  const char* tag;  // the control's name
  QStringList items;
  int selected;
  QRect geometry;
  bool visible;
};

void PrintTo(const ComboCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowCombos = MainWindowRows<ComboCase>;

TEST_P(MainWindowCombos, ItemsSelectionGeometryAndVisibility) {
  const ComboCase& c = GetParam();
  createForm();
  showForm();
  auto* combo = qobject_cast<QComboBox*>(control(c.tag));
  ASSERT_NE(combo, nullptr);
  QStringList actual;
  for (int i = 0; i < combo->count(); ++i) actual << combo->itemText(i);
  EXPECT_EQ(actual, c.items);
  EXPECT_EQ(combo->currentIndex(), c.selected);
  EXPECT_EQ(combo->currentText(), c.items[c.selected]);
  EXPECT_EQ(combo->geometry(), c.geometry);
  EXPECT_EQ(combo->isVisible(), c.visible);
  // Every combo is editable, so text can be typed over its list, as the typed-port and slot tests
  // do.
  EXPECT_TRUE(combo->isEditable());
}

// The 26 slot items, TA through TZ, in order.
QStringList slotNames() {
  QStringList names;
  for (char letter = 'A'; letter <= 'Z'; ++letter) names << QStringLiteral("T") + letter;
  return names;
}

// Combo_size starts on index 7, the item "512".
INSTANTIATE_TEST_SUITE_P(
    Form, MainWindowCombos,
    testing::Values(
        ComboCase{"ComboBox1",
                  {"USB", "LPT1", "COM1 115200", "COM2 115200", "COM3 115200", "COM4 115200",
                   "COM5 115200", "COM6 115200", "COM7 115200", "COM8 115200"},
                  0,
                  {181, 24, 119, 21},
                  true},
        ComboCase{"cbDownloadTTFont", slotNames(), 0, {182, 67, 118, 21}, true},
        ComboCase{"cbDownloadTable", slotNames(), 0, {182, 112, 118, 21}, false},
        ComboCase{"Combo_size",
                  {"4", "8", "16", "32", "64", "128", "256", "512", "1024"},
                  7,
                  {319, 158, 72, 21},
                  false},
        ComboCase{
            "Combo_delay01", {"0", "10", "50", "100", "200", "500"}, 0, {319, 23, 72, 21}, false},
        ComboCase{"Combo_delay02",
                  {"0", "50", "100", "500", "1000", "2000"},
                  0,
                  {319, 67, 72, 21},
                  false},
        ComboCase{"Combo_delay03",
                  {"0", "2", "5", "10", "20", "50", "100"},
                  0,
                  {319, 112, 72, 21},
                  false}),
    vorn::test::TagName());

TEST_F(MainWindow, FontsTimerAndFocus) {
  createForm();
  const auto check = [](QWidget* widget, int pixelSize, bool bold) {
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_EQ(widget->font().pixelSize(), pixelSize);
    EXPECT_EQ(widget->font().bold(), bold);
  };
  check(form->Button1, 15, true);
  check(form->Button9, 15, true);
  check(form->Btn_WakeUpFw, 15, true);
  check(form->Button3, 11, true);
  check(form->Button15, 11, true);
  check(form->Label1, 15, false);
  check(form->Button10, 10, false);
  EXPECT_EQ(form->Button5->palette().color(QPalette::ButtonText), QColor(Qt::red));

  // Timer1 starts idle at 2000 ms; the DL-mode download later sets its own interval and starts the
  // timer.
  EXPECT_EQ(form->Timer1->interval(), 2000);
  EXPECT_FALSE(form->Timer1->isActive());

  showForm();
  // Button1 holds focus after showing, and that is where the key-word tests type.
  EXPECT_EQ(form->focusWidget(), form->Button1);
  EXPECT_EQ(form->Button1->nextInFocusChain()->objectName(), QStringLiteral("Button3"));
}

// Every caption reads whole between its button's frame and margins, hidden buttons included.
TEST_F(MainWindow, CaptionsFitTheirButtons) {
  createForm();
  showForm();
  const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (QPushButton* button : buttons) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    // The contents rectangle is the part of the button inside its frame, and the caption's advance
    // plus the style's button margin must fit within it. For example, a caption 150 px wide with a
    // 6 px margin fits a contents width of 171 px.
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
    EXPECT_LE(advance + margin, contents.width()) << what.toStdString();
    EXPECT_LE(metrics.height(), contents.height()) << what.toStdString();
  }
}

// A label's text lies clear of every control, or wholly beneath one that covers it.
TEST_F(MainWindow, LabelsClearTheControls) {
  createForm();
  showForm();
  // Only direct children of the form are compared, so widgets inside a combo or the status bar are
  // left out.
  for (const QLabel* label : form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect ink = inkOf(*label);
    for (const QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Other labels are skipped: only overlap with controls is checked, not overlap between
      // labels.
      if (qobject_cast<const QLabel*>(other) != nullptr) continue;
      const QRect area = other->geometry();
      // Partial overlap fails: the ink must either miss the control's area or lie wholly inside
      // it.
      EXPECT_TRUE(!area.intersects(ink) || area.contains(ink))
          << label->objectName().toStdString() << " reaches into "
          << other->objectName().toStdString();
    }
  }
}

// Text typed over the list leaves no item selected and counts when it names an item.
struct TypedPortCase {
  const char* tag;  // what is typed
  QString port;
};

void PrintTo(const TypedPortCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowTypedPort = MainWindowRows<TypedPortCase>;

TEST_P(MainWindowTypedPort, CountsWhenItNamesAnItem) {
  const QString typed = GetParam().tag;
  createForm();
  QLineEdit* edit = form->ComboBox1->lineEdit();
  // Selecting all first makes the typed keys replace the current item's text instead of adding to
  // it.
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  // Typing deselects the list even when the text matches an item.
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(edit->text(), typed);
  // The match ignores case but needs the whole item text, so "COM3" without its rate names no
  // port.
  EXPECT_EQ(chosenPort(), GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(Typed, MainWindowTypedPort,
                         testing::Values(TypedPortCase{"lpt1", "LPT1"},
                                         TypedPortCase{"com3 115200", "COM3 115200"},
                                         TypedPortCase{"usb", "USB"},
                                         TypedPortCase{"COM3", ""},  // without its rate
                                         TypedPortCase{"COM9", ""}),
                         vorn::test::TagName());

// A key to press, with no modifier unless one is given.
struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct KeyWordCase {
  const char* tag;
  QString typed;
  bool dlFirmwareShown;
  bool changeModeShown;
  bool binaryFileShown;
  std::vector<KeyPress> pressedFirst = {};  // on the button, before `typed`
};

void PrintTo(const KeyWordCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowKeyWords = MainWindowRows<KeyWordCase>;

TEST_P(MainWindowKeyWords, ShowTheirButtons) {
  const KeyWordCase& c = GetParam();
  createForm();
  showForm();
  const int startHeight = form->ClientHeight();
  // Keys pressed before the typed text test what breaks a key word in progress and what leaves it
  // intact.
  for (const KeyPress& press : c.pressedFirst)
    QTest::keyClick(form->Button1, press.key, press.modifiers);
  QTest::keyClicks(form->Button1, c.typed);
  EXPECT_EQ(form->Button2->isVisible(), c.dlFirmwareShown);
  EXPECT_EQ(form->Button8->isVisible(), c.changeModeShown);
  EXPECT_EQ(form->Button9->isVisible(), c.binaryFileShown);
  const bool anyShown = c.dlFirmwareShown || c.changeModeShown || c.binaryFileShown;
  // Showing any of the three buttons makes the client area 240 high; otherwise it keeps the height
  // it started with.
  EXPECT_EQ(form->ClientHeight(), anyShown ? 240 : startHeight);
  // The status bar follows the resize. QRect::bottom() is y + height - 1, so the bar ends on the
  // client area's last row.
  EXPECT_EQ(form->StatusBar1->geometry().bottom(), form->ClientHeight() - 1);
}

// Twenty characters: five in "xwisp" and fifteen 'a'.
const QString kTwentyTyped = "xwisp" + QString(15, 'a');

// A key word counts only from the start of the buffer and only in lower case. The rows
// "wisppqzrow" and "pqzrowwisp" show that the later word decides between the DL and binary
// buttons, while "kelvanorbit" after "wisp" adds Change Mode to the binary button. With twenty
// characters already typed, the 21st empties the buffer and is itself dropped. After "b" is
// dropped, "wisp" matches; when the 21st character is the "w", only "isp" remains and nothing
// shows.
INSTANTIATE_TEST_SUITE_P(
    Typed, MainWindowKeyWords,
    testing::Values(
        KeyWordCase{"nothing typed", "", false, false, false},
        KeyWordCase{"wisp", "wisp", false, false, true},
        KeyWordCase{"wisp then pqzrow", "wisppqzrow", true, false, false},
        KeyWordCase{"pqzrow then wisp", "pqzrowwisp", false, false, true},
        KeyWordCase{"kelvanorbit adds", "wispkelvanorbit", false, true, true},
        KeyWordCase{"upper case", "WISP", false, false, false},
        KeyWordCase{"after another character", "xwisp", false, false, false},
        KeyWordCase{"after a control character", "\x1bwisp", false, false, false},
        // Focus keys leave the button and type nothing; control characters are typed.
        KeyWordCase{"after Tab and Shift+Tab",
                    "wisp",
                    false,
                    false,
                    true,
                    {{Qt::Key_Tab}, {Qt::Key_Backtab, Qt::ShiftModifier}}},
        KeyWordCase{"after the arrows",
                    "wisp",
                    false,
                    false,
                    true,
                    {{Qt::Key_Left}, {Qt::Key_Right}, {Qt::Key_Up}, {Qt::Key_Down}}},
        KeyWordCase{"after keys without a character",
                    "wisp",
                    false,
                    false,
                    true,
                    {{Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_F1}}},
        KeyWordCase{"after Backspace", "wisp", false, false, false, {{Qt::Key_Backspace}}},
        KeyWordCase{"after Return", "wisp", false, false, false, {{Qt::Key_Return}}},
        KeyWordCase{"21st character clears", kTwentyTyped + "b" + "wisp", false, false, true},
        KeyWordCase{"21st character is lost", kTwentyTyped + "wisp", false, false, false}),
    vorn::test::TagName());

TEST_F(MainWindow, KeyWordsCountOnlyOnTheFirmwareButton) {
  createForm();
  // Typing on another button leaves the key buffer empty; the buffer lives in the shared Session,
  // which the test reads directly.
  QTest::keyClicks(form->Button14, "wisp");
  EXPECT_EQ(QString::fromStdString(session.KeyBuffer), QString());
  EXPECT_TRUE(form->Button9->isHidden());
  QTest::keyClicks(form->Button1, "wis");
  EXPECT_EQ(QString::fromStdString(session.KeyBuffer), QStringLiteral("wis"));
}

struct PortChoiceCase {
  std::string tag;
  int itemIndex;
  QString port;
};

void PrintTo(const PortChoiceCase& c, std::ostream* out) {
  *out << c.tag;
}

// USB is item 0 and LPT1 is item 1, so COM n sits at index n + 1; for example, COM3 is item 4,
// "COM3 115200". Index -1 clears the selection and names no port.
std::vector<PortChoiceCase> portChoiceCases() {
  std::vector<PortChoiceCase> cases{{"USB", 0, "USB"}, {"LPT1", 1, "LPT1"}};
  for (int com = 1; com <= 8; ++com)
    cases.push_back(
        {"COM" + std::to_string(com), com + 1, QStringLiteral("COM%1 115200").arg(com)});
  cases.push_back({"no selection", -1, ""});
  return cases;
}

using MainWindowPortChoice = MainWindowRows<PortChoiceCase>;

TEST_P(MainWindowPortChoice, NamesTheItem) {
  createForm();
  form->ComboBox1->setCurrentIndex(GetParam().itemIndex);
  EXPECT_EQ(chosenPort(), GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(Items, MainWindowPortChoice, testing::ValuesIn(portChoiceCases()),
                         vorn::test::TagName());

struct CommandLineCase {
  const char* tag;
  std::vector<std::string> arguments;
  int selected;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowCommandLine = MainWindowRows<CommandLineCase>;

// The second argument picks the port item, ignoring case. With only a file, or with three
// arguments, the first item stays selected, and a name that matches no item leaves none selected.
// The progress window exists from the start, hidden, and arguments() gives back the list as
// passed.
TEST_P(MainWindowCommandLine, SelectsThePort) {
  const CommandLineCase& c = GetParam();
  createForm(c.arguments);
  EXPECT_EQ(form->ComboBox1->currentIndex(), c.selected);
  ASSERT_NE(form->frmProgress, nullptr);
  EXPECT_TRUE(form->frmProgress->isHidden());
  EXPECT_EQ(form->arguments(), c.arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, MainWindowCommandLine,
    testing::Values(CommandLineCase{"no argument", {}, 0},
                    CommandLineCase{"file only", {"fw.bin"}, 0},
                    CommandLineCase{"LPT1", {"fw.bin", "LPT1"}, 1},
                    CommandLineCase{"lpt1", {"fw.bin", "lpt1"}, 1},
                    CommandLineCase{"com3 with its rate", {"fw.bin", "com3 115200"}, 4},
                    CommandLineCase{"COM9", {"fw.bin", "COM9"}, -1},
                    CommandLineCase{"three arguments", {"fw.bin", "LPT1", "x"}, 0}),
    vorn::test::TagName());

// Command-line mode runs the firmware download while the window is created, then closes it; a
// port name that matches no item leaves the window open after "Open port failed".
TEST_F(MainWindow, CommandLineDownloadsTheFileAndClosesTheWindow) {
  // A 600-byte image of one repeated value, so its bytes are easy to find in the stream.
  QTemporaryFile image;
  ASSERT_TRUE(image.open());
  image.write(QByteArray(600, '\x5a'));
  image.close();
  sim.addDevice("LPT1");
  createForm({image.fileName().toStdString(), "lpt1"});
  form->show();
  const QByteArray received = receivedBy(sim, "LPT1");
  // The total is the 600 image bytes plus the bytes sent around them; the image follows a header
  // that gives its length, 600.
  EXPECT_EQ(received.size(), 184 + 3 + 600);
  EXPECT_TRUE(received.contains("D0,600\r\n\r\r" + QByteArray(600, '\x5a')));
  EXPECT_TRUE(messages.isEmpty());
  // The close comes through the event loop, so the window is still visible right after it is
  // created and shown.
  ASSERT_TRUE(processEventsUntil([&] { return !form->isVisible(); }));

  // A second window replaces the first. COM9 names no port item, so the open fails and the message
  // is shown, and the wait below confirms that no close was posted.
  createForm({image.fileName().toStdString(), "COM9"});
  showForm();
  EXPECT_EQ(messages, QStringList{"Open port failed"});
  QTest::qWait(50);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindow, ClosingDestroysTheProgressWindowUnlessRefused) {
  createForm();
  showForm();
  QPointer<TfrmProgress> progress = form->frmProgress;
  const QPoint position = form->pos();
  // Disabling the close command removes the close-button hint from the window flags and makes
  // close() refuse, which keeps both windows alive.
  form->setCloseCommandEnabled(false);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(progress.isNull());

  form->setCloseCommandEnabled(true);
  EXPECT_TRUE(form->isVisible());
  // In Qt, changing window flags hides a top-level window, so re-enabling must leave the window
  // shown where it was.
  EXPECT_EQ(form->pos(), position);
  EXPECT_TRUE(form->close());
  // The QPointer becomes null once the progress window is deleted, which an accepted close does;
  // the window also clears its own pointer.
  EXPECT_TRUE(progress.isNull());
  EXPECT_EQ(form->frmProgress, nullptr);
}

TEST_F(MainWindow, PostedCloseArrivesThroughTheEventLoop) {
  createForm();
  showForm();
  // postClose only queues the close; nothing happens until events are processed.
  form->postClose();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(processEventsUntil([&] { return !form->isVisible(); }));
}

struct FilterCase {
  const char* tag;
  QString filter;
  QString qtFilter;
};

// "*.*" is every file, names without a dot included: Qt's reading of it would hide them.
TEST(FileFilter, BecomesQtFilter) {
  // Entries come in description|pattern pairs. Patterns split on ';' with spaces trimmed, "*.*"
  // turns into "*", a trailing bar or an empty pattern adds nothing, and a description with no
  // pattern gives an empty filter. For example, "Fonts|*.ttf;*.ttc" becomes "Fonts (*.ttf *.ttc)".
  const std::vector<FilterCase> cases{
      {"firmware", "*.bin (binary file)|*.bin|*.* |*.*", "*.bin (binary file) (*.bin);;*.* (*)"},
      {"DL mode, trailing bar", QString::fromLatin1(kDlModeFileFilter), "*.* (*)"},
      {"binary file", QString::fromLatin1(kBinaryFileFilter), "*.* (*)"},
      {"code table", QString::fromLatin1(kFontCodeTableFilter),
       "*.bin (Font Code Table) (*.bin);;*.* (*)"},
      {"several patterns", "Fonts|*.ttf;*.ttc", "Fonts (*.ttf *.ttc)"},
      {"every file among others", "Images| *.bin ;*.*;", "Images (*.bin *)"},
      {"a dot inside a pattern stays", "Tables|*.*.bin", "Tables (*.*.bin)"},
      {"description without pattern", "Any", ""},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(vorn::app::toQtFileFilter(c.filter.toStdString()), c.qtFilter);
  }
}

TEST_F(MainWindow, FileChoiceGoesThroughTheReplaceableChooser) {
  createForm();
  std::string seenFilter;
  // The replaceable chooser receives the filter in its bar-separated form, unconverted, and its
  // answer is returned as it is.
  form->fileChooser = [&](std::string_view filter, std::string_view) {
    seenFilter = filter;
    return std::optional<std::string>("/tmp/fw.bin");
  };
  EXPECT_EQ(form->chooseFile("*.bin|*.bin", "/tmp"), std::optional<std::string>("/tmp/fw.bin"));
  EXPECT_EQ(seenFilter, std::string("*.bin|*.bin"));
  // The executable's folder ends in a slash, ready for a file name to be appended.
  EXPECT_TRUE(QString::fromStdString(form->executableFolder()).endsWith('/'));
}

TEST_F(MainWindow, StatusBarShowsTheText) {
  createForm();
  form->setStatusBarText("1234 Bytes");
  EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("1234 Bytes"));
}

// Buttons that never open a port: the self-test tells its checksum, the others do nothing yet.
struct PortlessCase {
  const char* tag;  // the button's name
  QStringList expectedMessages;
};

void PrintTo(const PortlessCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowPortlessButtons = MainWindowRows<PortlessCase>;

TEST_P(MainWindowPortlessButtons, OpenNoPort) {
  createForm();
  // A printer is connected, so an empty open list shows that these buttons never try a port, not
  // that no port was there.
  connectPrinter();
  click(GetParam().tag);
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_EQ(messages, GetParam().expectedMessages);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowPortlessButtons,
                         testing::Values(PortlessCase{"Button6", {"1275"}},
                                         PortlessCase{"Button7", {}},
                                         PortlessCase{"Btn_DownloadBootLoader", {}},
                                         PortlessCase{"Btn_WakeUpFw", {}},
                                         PortlessCase{"Btn_DownloadEncryptFile", {}}),
                         vorn::test::TagName());

// Each button reaches its own operation: without a printer it tells its failure text and sends
// nothing; with one, the port opens once and the stream starts as that operation's does (the
// streams themselves are pinned down with the operations).
struct OperationCase {
  const char* tag;  // the button's name
  QString failure;
  QByteArray streamStart;
  QStringList messagesWithPrinter;
};

void PrintTo(const OperationCase& c, std::ostream* out) {
  *out << c.tag;
}

// Two failure texts are in use: Button2 and Button8 report "Can't open port", the rest "Open port
// failed". Button4 sends the default table slot TA as the letter A, with the chosen file's base
// name, image, and its size, 1500. Button9 sends the chosen file's own bytes first and reports
// "ok".
std::vector<OperationCase> operationCases() {
  const QString failed = "Open port failed";
  const QString cant = "Can't open port";
  return {
      {"Button1", failed, QByteArray(20, '\r') + "~O\r\nTAVRI_FW_MARK_STRING,", {}},
      {"Button2", cant, QByteArray(25, '\r') + "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,1500\r", {}},
      {"Button4", failed, "\r\n~H,TTF_TABLE,Aimage,1500\r", {}},
      {"Button9", failed, kImageStart, {"ok"}},
      {"Button8", cant, "~~OBLOOPMZXPTECTIAN\r\n", {}},
      {"Button10", failed, "\x10\x04\rpw=4719\rchan=0\r", {}},
      {"Button11", failed, "\x10\x04\rpw=4719\rchan=25\r", {}},
      {"Button12", failed, "\x10\x04\rpw=4719\rchan=49\r", {}},
      {"Button13", failed, "\x10\x04\rrl\r", {}},
      {"Button14", failed, "^Z\r\n", {}},
      {"Button15", failed, "^D1,5\r\n", {}},
      {"SendButton", failed, "MEMO LINE\r\n", {}},
  };
}

using MainWindowOperationButtons = MainWindowRows<OperationCase>;

TEST_P(MainWindowOperationButtons, ReachTheirOperation) {
  const OperationCase& c = GetParam();
  // One file serves every row: 1500 bytes starting with kImageStart, given as the answer to any
  // file dialog.
  chooseNewFile("image.bin", kImageStart + QByteArray(1500 - kImageStart.size(), '\x5a'));
  createForm();
  form->Memo1->setPlainText("MEMO LINE");
  form->ComboBox1->setCurrentIndex(1);  // LPT1, no printer there yet

  // No device is there yet, so the operation fails with its own text and writes nothing.
  click(c.tag);
  EXPECT_EQ(messages, QStringList{c.failure});
  EXPECT_TRUE(sim.writes().empty());

  messages.clear();
  // With the device added, a second click must open the port once and start the stream as the row
  // expects.
  sim.addDevice("LPT1");
  click(c.tag);
  EXPECT_EQ(successfulOpens(sim), 1);
  const QByteArray stream = receivedBy(sim, "LPT1");
  // On failure, prints the head of the received stream percent-encoded, eight bytes beyond the
  // expected start, so control characters can be read.
  EXPECT_TRUE(stream.startsWith(c.streamStart))
      << stream.left(c.streamStart.size() + 8).toPercentEncoding().constData();
  EXPECT_EQ(messages, c.messagesWithPrinter);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowOperationButtons, testing::ValuesIn(operationCases()),
                         vorn::test::TagName());

// The slot typed over "Table Number" counts in any case; other text is refused before the file
// dialog or the port.
struct TableSlotCase {
  const char* tag;  // what is typed
  QByteArray stream;
};

void PrintTo(const TableSlotCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowTableSlot = MainWindowRows<TableSlotCase>;

TEST_P(MainWindowTableSlot, TypedSlot) {
  const QString typed = GetParam().tag;
  const QByteArray& stream = GetParam().stream;
  chooseNewFile("codes1.bin", "abc");
  createForm();
  connectPrinter();
  QLineEdit* edit = form->cbDownloadTable->lineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  form->Button4->click();
  // An empty expected stream marks a refused slot: exactly one message quoting the typed text, no
  // port opened and no file dialog asked.
  if (stream.isEmpty()) {
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains('"' + typed + '"')) << messages[0].toStdString();
    EXPECT_TRUE(sim.opens().empty());
    EXPECT_EQ(dialogsAsked, 0);
    return;
  }
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_STREAM_EQ(bytesOf(stream), sim.device("LPT1").received);
}

// The slot letter is taken from either case: "tc" sends C and "TZ" sends Z, each followed by the
// file's base name codes1, its size 3 and its bytes abc. "xx" and "TAB" name no slot and are
// refused.
INSTANTIATE_TEST_SUITE_P(Typed, MainWindowTableSlot,
                         testing::Values(TableSlotCase{"tc", "\r\n~H,TTF_TABLE,Ccodes1,3\rabc"},
                                         TableSlotCase{"TZ", "\r\n~H,TTF_TABLE,Zcodes1,3\rabc"},
                                         TableSlotCase{"xx", {}}, TableSlotCase{"TAB", {}}),
                         vorn::test::TagName());

// "Download True Type Font": the dialog lists the fonts, and OK sends the chosen one to the slot
// of "Font  Number", picked from the list or typed.
struct FontSlotCase {
  const char* tag;
  QString slotText;
  bool typed;
  char letter;
};

void PrintTo(const FontSlotCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowFontButton = MainWindowRows<FontSlotCase>;

TEST_P(MainWindowFontButton, SendsTheChosenFont) {
  const FontSlotCase& c = GetParam();
  // A 700-byte body that starts with kImageStart; its size shows up in the header and in the
  // status bar.
  const QByteArray body = kImageStart + QByteArray(700 - kImageStart.size(), '\x33');
  createFormWithFontDialog();
  addFont("Sample Sans (TrueType)", "samples.ttf", body);
  // Registered after the first font, yet the expected list puts it first, ahead of the font added
  // before it.
  addFont("Arched Serif (TrueType)", "arched.ttf", "x");
  connectPrinter();
  showForm();
  if (c.typed) {
    QLineEdit* edit = form->cbDownloadTTFont->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, c.slotText);
  } else {
    form->cbDownloadTTFont->setCurrentIndex(form->cbDownloadTTFont->findText(c.slotText));
  }
  QStringList listed;
  // Queued before the click, so it runs while the download waits on the dialog; row 1 is Sample
  // Sans in the listed order.
  whileTheDialogWaits([&](TForm2& dialog) {
    for (int row = 0; row < dialog.StringGrid1->rowCount(); ++row)
      listed << dialog.StringGrid1->item(row, 0)->text();
    dialog.StringGrid1->setCurrentCell(1, 0);
    dialog.Button1->click();
  });

  click("Button3");

  EXPECT_EQ(listed, (QStringList{"Arched Serif (TrueType)", "Sample Sans (TrueType)"}));
  // The header carries the slot letter, the font's registry name rather than its file name, and
  // the body size, 700, followed by the body unchanged.
  EXPECT_STREAM_EQ(
      bytesOf("\r\n~H,TTF," + QByteArray(1, c.letter) + "Sample Sans (TrueType),700\r" + body),
      sim.device("LPT1").received);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(fontDialog->isHidden());
  EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("700 Bytes"));
  // After the download the session's chosen font is cleared and the close command is enabled
  // again.
  EXPECT_TRUE(session.SelectedFontName.empty());
  EXPECT_TRUE(form->closeCommandEnabled());
}

INSTANTIATE_TEST_SUITE_P(Slots, MainWindowFontButton,
                         testing::Values(FontSlotCase{"TC picked", "TC", false, 'C'},
                                         FontSlotCase{"tz typed", "tz", true, 'Z'}),
                         vorn::test::TagName());

// Every way out of the dialog but OK on a font sends nothing; when the operator turns to the main
// window, the dialog closes.
enum class Outcome { Cancel, Closed, MainWindowActivated, OkOnAnEmptyList };

struct DialogOutcomeCase {
  const char* tag;
  Outcome outcome;
  QStringList expectedMessages;
};

void PrintTo(const DialogOutcomeCase& c, std::ostream* out) {
  *out << c.tag;
}

using MainWindowFontDialogOutcome = MainWindowRows<DialogOutcomeCase>;

TEST_P(MainWindowFontDialogOutcome, SendsNothing) {
  const Outcome outcome = GetParam().outcome;
  createFormWithFontDialog();
  // For the last row the registry is left empty, so OK has nothing to choose and reports "Can't
  // open font".
  if (outcome != Outcome::OkOnAnEmptyList) addFont("Sample Sans (TrueType)", "samples.ttf", "abc");
  connectPrinter();
  showForm();
  whileTheDialogWaits([&](TForm2& dialog) {
    dialog.StringGrid1->setCurrentCell(0, 0);
    if (outcome == Outcome::Cancel) dialog.Button2->click();
    if (outcome == Outcome::Closed) dialog.close();
    // Activating the main window while the dialog waits is one way out: the dialog hides and
    // nothing is sent.
    if (outcome == Outcome::MainWindowActivated) form->activateWindow();
    if (outcome == Outcome::OkOnAnEmptyList) dialog.Button1->click();
  });

  click("Button3");

  EXPECT_TRUE(fontDialog->isHidden());
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_EQ(messages, GetParam().expectedMessages);
  EXPECT_TRUE(session.SelectedFontName.empty());
  EXPECT_TRUE(session.SelectedFontFile.empty());
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, MainWindowFontDialogOutcome,
    testing::Values(DialogOutcomeCase{"Cancel", Outcome::Cancel, {}},
                    DialogOutcomeCase{"closed", Outcome::Closed, {}},
                    DialogOutcomeCase{"main window activated", Outcome::MainWindowActivated, {}},
                    DialogOutcomeCase{
                        "OK on an empty list", Outcome::OkOnAnEmptyList, {"Can't open font"}}),
    vorn::test::TagName());

// The port fails: "Open port failed"; pressing the button again shows the dialog afresh, with
// nothing chosen.
TEST_F(MainWindow, FontWithThePortUnavailable) {
  createFormWithFontDialog();
  addFont("Sample Sans (TrueType)", "samples.ttf", "abc");
  // LPT1 is chosen with no device there, so the chosen font reaches the port step and fails at it.
  form->ComboBox1->setCurrentIndex(1);  // LPT1, no printer there
  showForm();
  whileTheDialogWaits([](TForm2& dialog) {
    dialog.StringGrid1->setCurrentCell(0, 0);
    dialog.Button1->click();
  });
  click("Button3");
  EXPECT_EQ(messages, QStringList{"Open port failed"});
  EXPECT_TRUE(session.SelectedFontName.empty());
  EXPECT_TRUE(form->closeCommandEnabled());

  // Starts true, so the check fails if the dialog never appears for the step to run.
  bool chosenWhileShown = true;
  whileTheDialogWaits([&](TForm2& dialog) {
    chosenWhileShown = !session.SelectedFontName.empty();
    dialog.Button2->click();
  });
  click("Button3");
  EXPECT_FALSE(chosenWhileShown);
  // Cancelling the second time adds no message; only the first failure's message remains.
  EXPECT_EQ(messages, QStringList{"Open port failed"});
}

// A font value that is not text ends the operation in the general error report, and the dialog
// closes: an OK in it would reach nothing.
TEST_F(MainWindow, UnreadableFontListEndsInTheErrorReport) {
  createFormWithFontDialog();
  addFont("Sample Sans (TrueType)", "samples.ttf", "abc");
  // A binary value among the font entries. Reading it as text fails, and the failure goes to the
  // error box rather than to messages.
  sim.simRegistry().setValue(vorn::platform::kFontsKey, "Cache", {1, 2, 3, 4});
  connectPrinter();
  showForm();

  click("Button3");

  EXPECT_EQ(errors, QStringList{"Invalid data type for 'Cache'"});
  EXPECT_TRUE(fontDialog->isHidden());
  EXPECT_TRUE(sim.opens().empty());
  EXPECT_TRUE(messages.isEmpty());
}

// After a DL-mode download the progress window counts five seconds down in red on the window's
// own timer and disappears at the fifth tick.
TEST_F(MainWindow, DlModeCountdownRunsOnTheWindowsTimer) {
  // A 700-byte file for the DL-mode button, which downloads it and then starts the countdown.
  chooseNewFile("dl.bin", QByteArray(700, '\x11'));
  createForm();
  connectPrinter();
  form->Button2->click();
  EXPECT_TRUE(messages.isEmpty());
  TfrmProgress* progress = form->frmProgress;
  ASSERT_TRUE(form->Timer1->isActive());
  // The download switches Timer1 to one-second ticks and starts it.
  EXPECT_EQ(form->Timer1->interval(), 1000);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->ggProgress->ForeColor(), QColor(Qt::red));
  EXPECT_EQ(progress->ggProgress->Progress(), 0);
  EXPECT_EQ(progress->ggProgress->MaxValue(), 5);

  QList<bool> visibleAfterTicks;
  // Qt calls slots in connection order, so this one, added now, reads the visibility after any
  // handler connected earlier has handled the tick. Expected: four ticks with the window up, and
  // on the fifth it goes.
  QObject::connect(form->Timer1, &QTimer::timeout, form.get(),
                   [&] { visibleAfterTicks << progress->isVisible(); });
  // Shortened to 5 ms so that the five ticks pass quickly; the countdown is checked in ticks, not
  // in time.
  form->Timer1->setInterval(5);
  ASSERT_TRUE(processEventsUntil([&] { return !progress->isVisible(); }));
  QTest::qWait(50);  // no tick after the last
  EXPECT_EQ(visibleAfterTicks, (QList<bool>{true, true, true, true, false}));
  EXPECT_EQ(progress->ggProgress->Progress(), 5);
  EXPECT_FALSE(form->Timer1->isActive());
}

// File names and messages reach the operator as typed, accents included.
TEST_F(MainWindow, NonAsciiTextShowsAsTyped) {
  const QString name = QStringLiteral("F\u00efrmware.bin");
  createForm();
  form->setStatusBarText(name.toStdString());
  EXPECT_EQ(form->StatusBar1->currentMessage(), name);

  connectPrinter();
  const QString missing = files.filePath(name);
  chosenFile = missing.toStdString();
  form->Button1->click();
  EXPECT_EQ(messages, QStringList{"Cannot open file " + missing});

  // With the sink cleared, showMessage opens a modal QMessageBox instead. The timer below looks
  // for it every 10 ms, reads its text and accepts it, so that the call can return.
  form->messageSink = nullptr;
  QString boxText;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxText = box->text();
      box->accept();
    }
  });
  closer.start(10);
  form->showMessage(("Cannot open file " + name).toStdString());
  EXPECT_EQ(boxText, "Cannot open file " + name);
}

TEST_F(MainWindow, ChannelButtonIsDisabledWhileItsSequenceRuns) {
  createForm();
  connectPrinter();
  std::vector<bool> enabledAtWrites;
  // Records Button11's enabled state at every write of the channel sequence.
  sim.onWrite = [&](const vorn::sim::WriteCall&) {
    enabledAtWrites.push_back(form->Button11->isEnabled());
  };
  form->Button11->click();
  // Eight writes, each made with the button disabled; afterwards both Button11 and Button10 are
  // enabled.
  EXPECT_EQ(enabledAtWrites, std::vector<bool>(8, false));
  EXPECT_TRUE(form->Button11->isEnabled());
  EXPECT_TRUE(form->Button10->isEnabled());
}

TEST_F(MainWindow, ReadButtonTogglesItsCaption) {
  createForm();
  connectPrinter();
  bool enabledAtWrite = true;
  sim.onWrite = [&](const vorn::sim::WriteCall&) {
    enabledAtWrite = enabledAtWrite && form->Button13->isEnabled();
  };
  form->Button13->click();
  EXPECT_EQ(form->Button13->text(), QStringLiteral("Stop Read"));
  form->Button13->click();
  EXPECT_EQ(form->Button13->text(), QStringLiteral("continue read"));
  // The first click sends two writes and changes the caption to Stop Read; the second click sends
  // one write and restores continue read.
  EXPECT_EQ(sentWrites(sim), (QByteArrayList{"\x10\x04\r", "rl\r", "\r"}));
  EXPECT_FALSE(enabledAtWrite);
  EXPECT_TRUE(form->Button13->isEnabled());

  form->Button13->setText("Stop read");  // not the exact caption: idle
  form->Button13->click();
  EXPECT_EQ(form->Button13->text(), QStringLiteral("Stop Read"));
}

struct MemoCase {
  const char* tag;
  QString text;
  QByteArrayList lines;
};

TEST_F(MainWindow, MemoLines) {
  // Lines split on line breaks: an empty middle line stays, a final break adds no line, a lone
  // break gives one empty line, and each character becomes one Latin-1 byte rather than UTF-8.
  const std::vector<MemoCase> cases{
      {"empty", "", {}},
      {"empty middle line", "A\n\nB", {"A", "", "B"}},
      {"final line break", "A\nB\n", {"A", "B"}},
      {"line break only", "\n", {""}},
      {"latin-1", QString::fromLatin1("caf\xe9"), {"caf\xe9"}},
  };
  createForm();
  for (const MemoCase& c : cases) {
    SCOPED_TRACE(c.tag);
    form->Memo1->setPlainText(c.text);
    QByteArrayList actual;
    for (const std::string& line : vorn::app::MemoLines(*form->Memo1))
      actual << QByteArray::fromStdString(line);
    EXPECT_EQ(actual, c.lines);
  }
}

TEST_F(MainWindow, SendSplitsAWrappedLineAsTheMemoShowsIt) {
  createForm();
  connectPrinter();
  const QString longLine = QStringLiteral("the quick brown fox jumps over the lazy dog");
  // Memo1 is 169 px wide (see the control rows), so this 43-character line wraps into two rows.
  // Each row goes out as its own write ending in CR LF, and the rows joined give the line back.
  form->Memo1->setPlainText(longLine);
  form->SendButton->click();

  const QByteArrayList writes = sentWrites(sim);
  ASSERT_EQ(writes.size(), 2);
  QByteArray joined;
  for (const QByteArray& write : writes) {
    EXPECT_TRUE(write.endsWith("\r\n"));
    // No write is a bare line ending; each one carries part of the line's text.
    EXPECT_GT(write.size(), 2);
    joined += write.chopped(2);
  }
  EXPECT_EQ(joined, longLine.toLatin1());
}

}  // namespace
