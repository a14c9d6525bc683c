// The font selection dialog offscreen, on fonts registered in a virtual registry whose files lie
// in a folder of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "app/FormWidgets.h"
#include "app/Unit2.h"
#include "download/Session.h"
#include "platform/FontRegistry.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/CaseName.h"
#include "tests/support/QtPrinters.h"

namespace {

// Collects one row's texts column by column, with an empty string for a cell that has no item, so
// a whole row can be compared with one QStringList literal.
QStringList rowOf(const QTableWidget& grid, int row) {
  QStringList cells;
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QTableWidgetItem* item = grid.item(row, column);
    cells << (item ? item->text() : QString());
  }
  return cells;
}

// Each test gets a fresh temporary font folder, a simulated platform pointed at it, a registry
// holding four fonts, a dialog built on that platform and session, and a list of the messages the
// dialog reports.
class FontDialog : public testing::Test {
 protected:
  void SetUp() override {
    // The folder must exist before its path is handed to the simulated platform.
    ASSERT_TRUE(fontFolder.isValid());
    // Font files are looked up in this folder; later, fontFolderPath resolves registry file names
    // against it.
    sim.setFontFolder(fontFolder.path().toStdString());
    addFont("Sample Sans (TrueType)", "samples.ttf", 700);
    addFont("Arched Serif (TrueType)", "arched.ttf", 1234);
    // A negative size registers the font without writing its file; the fill test expects it listed
    // as "-1 Bytes".
    addFont("Gone Mono (TrueType)", "gone.ttf", -1);
    // The three-row listing in the fill test does not include this entry.
    addFont("Sample Sans (OpenType)", "samples.otf", 10);
    // The dialog is built only after the registry is filled, but building it lists nothing: the
    // label is still empty until FillFontList runs.
    dialog = std::make_unique<TForm2>(sim, session);
    // Reports are captured here instead of being shown, so tests can check that none were made or
    // which text was made.
    dialog->messageSink = [this](std::string_view text) {
      // A string_view need not end in a terminator, so its size is passed explicitly.
      messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
  }

  // A font in the registry; its file holds `size` bytes, or is missing when `size` is negative.
  void addFont(const std::string& name, const std::string& file, qsizetype size) {
    // The registry value is only the file name; the folder supplies the rest of the path.
    sim.simRegistry().setString(vorn::platform::kFontsKey, name, file);
    if (size < 0) return;
    QFile font(fontFolder.filePath(QString::fromStdString(file)));
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    // Only the byte count matters: 700 bytes are listed as "700 Bytes".
    font.write(QByteArray(size, 'f'));
  }

  void showDialog() {
    dialog->show();
    // Waiting for activation lets layout run and lets key events reach the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  // Column 1 holds the file name; moving the current cell also moves the current row, which the
  // preview follows.
  void selectRow(int row) { dialog->StringGrid1->setCurrentCell(row, 1); }

  // Members are destroyed in reverse order, so the dialog goes before the session and the platform
  // it was built with, and the folder goes last.
  QTemporaryDir fontFolder;
  vorn::sim::SimPlatform sim;
  vorn::download::Session session;
  std::unique_ptr<TForm2> dialog;
  QStringList messages;
};

TEST_F(FontDialog, CaptionControlsAndFonts) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Font"));
  EXPECT_EQ(vorn::app::outerWidth(dialog->width()), TForm2::kWidth);
  EXPECT_EQ(vorn::app::outerHeight(dialog->height()), TForm2::kHeight);
  EXPECT_EQ(dialog->font().pixelSize(), 13);
  EXPECT_EQ(dialog->GroupBox1->title(), QStringLiteral("Example"));
  EXPECT_EQ(dialog->Label1->parentWidget(), dialog->GroupBox1);
  EXPECT_EQ(dialog->Label1->font().pixelSize(), 23);
  EXPECT_EQ(dialog->Button1->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog->Button2->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(dialog->Button1->font().pixelSize(), 17);
  EXPECT_EQ(dialog->Button2->font().pixelSize(), 17);

  const QTableWidget* grid = dialog->StringGrid1;
  // The grid has three columns (name, file, size), no headers, whole-row single selection and no
  // editing.
  EXPECT_EQ(grid->columnCount(), 3);
  EXPECT_TRUE(grid->horizontalHeader()->isHidden());
  EXPECT_TRUE(grid->verticalHeader()->isHidden());
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(FontDialog, FillListsTheFontsCentredWithTheSelectionCleared) {
  // A previous choice is set first, so the test can show that filling clears it.
  session.setSelectedFont({"Old (TrueType)", "old.ttf", "/fonts/old.ttf"});
  dialog->FillFontList();

  const QTableWidget* grid = dialog->StringGrid1;
  // The rows are sorted by name, not by registration order, as rows 0 to 2 show.
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(rowOf(*grid, 0), (QStringList{"Arched Serif (TrueType)", "arched.ttf", "1234 Bytes"}));
  // A font whose file is missing is still listed, with a size of -1.
  EXPECT_EQ(rowOf(*grid, 1), (QStringList{"Gone Mono (TrueType)", "gone.ttf", "-1 Bytes"}));
  EXPECT_EQ(rowOf(*grid, 2), (QStringList{"Sample Sans (TrueType)", "samples.ttf", "700 Bytes"}));
  EXPECT_EQ(grid->item(0, 0)->toolTip(), QStringLiteral("Arched Serif (TrueType)"));
  EXPECT_EQ(session.SelectedFontName, std::string());
  EXPECT_EQ(session.SelectedFontFile, std::string());
  // Centred on the virtual desktop with integer halves: were the desktop at x 0 and 1024 wide, and
  // kWidth 650, x would be (1024 - 650) / 2 = 187.
  const QRect desktop = dialog->screen()->virtualGeometry();
  EXPECT_EQ(dialog->pos(), QPoint(desktop.x() + (desktop.width() - TForm2::kWidth) / 2,
                                  desktop.y() + (desktop.height() - TForm2::kHeight) / 2));
  EXPECT_TRUE(messages.isEmpty());
}

// Without a font key, and with a value that is not text, the list keeps what it held; the cause
// of the second goes back to the caller, which reports it.
TEST_F(FontDialog, UnreadableRegistryLeavesTheList) {
  // On success FillFontList returns an empty optional, so value_or yields "listed".
  EXPECT_EQ(dialog->FillFontList().value_or("listed"), std::string("listed"));
  session.setSelectedFont({"Old (TrueType)", "old.ttf", "/fonts/old.ttf"});
  // A value that is not text (two raw bytes) is placed among the text values.
  sim.simRegistry().setValue(vorn::platform::kFontsKey, "Cache", {1, 2});
  // The cause is returned to the caller rather than reported by the dialog, so messages stays
  // empty.
  EXPECT_EQ(dialog->FillFontList().value_or(""), std::string("Invalid data type for 'Cache'"));
  EXPECT_TRUE(messages.isEmpty());
  // The three rows from the first fill remain, but the session's choice is still cleared.
  EXPECT_EQ(dialog->StringGrid1->rowCount(), 3);
  EXPECT_EQ(session.SelectedFontName, std::string());

  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  dialog->FillFontList();
  // With the key missing, the dialog reports through its own sink, and the rows stay as they were.
  EXPECT_EQ(messages, QStringList{"Can't open font"});
  ASSERT_EQ(dialog->StringGrid1->rowCount(), 3);
  EXPECT_EQ(rowOf(*dialog->StringGrid1, 2).first(), QStringLiteral("Sample Sans (TrueType)"));
}

// The tag is the control's object name for findChild; the geometry is in its parent's coordinates.
struct LayoutCase {
  const char* tag;  // the control's name
  QRect geometry;
};

// Lets gtest print the tag instead of raw bytes when a case fails.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.tag;
}

class FontDialogLayout : public FontDialog, public testing::WithParamInterface<LayoutCase> {};

TEST_P(FontDialogLayout, AfterActivation) {
  auto* control = dialog->findChild<QWidget*>(GetParam().tag);
  ASSERT_NE(control, nullptr);
  // Moving the control to a wrong place first proves that the expected geometry comes from layout
  // on showing, not from construction.
  control->setGeometry(1, 1, 5, 5);
  showDialog();
  EXPECT_EQ(control->geometry(), GetParam().geometry);
  EXPECT_TRUE(control->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Controls, FontDialogLayout,
                         testing::Values(LayoutCase{"StringGrid1", {9, 9, 633, 300}},
                                         LayoutCase{"GroupBox1", {8, 312, 449, 49}},
                                         LayoutCase{"Label1", {32, 16, 409, 29}},
                                         LayoutCase{"Button1", {472, 320, 80, 40}},
                                         LayoutCase{"Button2", {560, 320, 80, 40}}),
                         vorn::test::TagName());

// The preview line: the name up to "(TrueType)" with its space, in the font of that name.
struct PreviewCase {
  const char* tag;
  QString name;
  QString caption;
  QString family;  // empty: the font stays as it was
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
  *out << c.tag;
}

class FontDialogPreview : public FontDialog, public testing::WithParamInterface<PreviewCase> {};

TEST_P(FontDialogPreview, OfTheSelectedRow) {
  const PreviewCase& c = GetParam();
  // The registry is rebuilt with only "A (TrueType)" and the case's name.
  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  addFont("A (TrueType)", "a.ttf", 1);
  addFont(c.name.toStdString(), "b.ttf", 1);
  dialog->FillFontList();
  // Sorting puts names such as " (TrueType)" before "A", so the case's row is found by its text,
  // and the other row is 1 - row.
  const int row = rowOf(*dialog->StringGrid1, 0).first() == c.name ? 0 : 1;
  selectRow(1 - row);
  const QString before = dialog->Label1->font().family();
  // Selecting "A" first gives the label a known family, against which "stays as it was" is
  // checked.
  ASSERT_EQ(before, QStringLiteral("A"));

  selectRow(row);

  EXPECT_EQ(dialog->Label1->text(), c.caption);
  // An empty expected family means the label keeps "A"; for example, "(TrueType) Sample" gives the
  // caption "" and no new family.
  EXPECT_EQ(dialog->Label1->font().family(), c.family.isEmpty() ? before : c.family);
  // The pixel size stays 23 whatever family is applied.
  EXPECT_EQ(dialog->Label1->font().pixelSize(), 23);
}

// Traced: "Sample (TrueType) Bold" keeps the text before the tag, space included, as the caption
// "Sample ", and uses it without the space as the family "Sample"; " (TrueType)" leaves the
// caption " " and no family.
INSTANTIATE_TEST_SUITE_P(Names, FontDialogPreview,
                         testing::Values(PreviewCase{"TrueType font", "Sample Sans (TrueType)",
                                                     "Sample Sans ", "Sample Sans"},
                                         PreviewCase{"tag in the middle", "Sample (TrueType) Bold",
                                                     "Sample ", "Sample"},
                                         PreviewCase{"tag first", "(TrueType) Sample", "", ""},
                                         PreviewCase{"space then tag", " (TrueType)", " ", ""},
                                         PreviewCase{"no tag", "TrueType Sample", "", ""}),
                         vorn::test::TagName());

// A family Qt does not know is drawn in a font that Qt finds instead.
TEST_F(FontDialog, PreviewInAnUnknownFontFallsBack) {
  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  addFont("No Such Family Anywhere (TrueType)", "none.ttf", 1);
  showDialog();
  dialog->FillFontList();
  // The QFont keeps the requested family, while QFontInfo reports the family Qt actually resolved,
  // which must not be empty.
  EXPECT_EQ(dialog->Label1->font().family(), QStringLiteral("No Such Family Anywhere"));
  EXPECT_FALSE(QFontInfo(dialog->Label1->font()).family().isEmpty());
  dialog->Label1->grab();  // painted without complaint
}

// The first fill makes the first row current; later fills keep the row chosen last time (the
// last when the list got shorter), and the preview shows the row that OK would take.
TEST_F(FontDialog, CurrentRowSurvivesRefillsAndThePreviewFollowsIt) {
  showDialog();
  // Before any fill there are no rows, so there is nothing to preview.
  EXPECT_EQ(dialog->Label1->text(), QString());  // nothing listed yet
  dialog->FillFontList();
  EXPECT_EQ(dialog->StringGrid1->currentRow(), 0);
  EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Arched Serif "));
  selectRow(2);
  dialog->close();

  // "Aardvark" sorts first and pushes every row down one, so row 2 now holds Gone Mono: the row
  // index is kept, not the name.
  addFont("Aardvark (TrueType)", "aardvark.ttf", 1);
  showDialog();
  // Showing the dialog again does not refill it, so the preview is still the row chosen before
  // closing.
  EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Sample Sans "));  // shown before the fill
  dialog->FillFontList();
  EXPECT_EQ(dialog->StringGrid1->currentRow(), 2);
  EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Gone Mono "));

  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  addFont("Only (TrueType)", "only.ttf", 1);
  // One row is left, so the kept index 2 falls back to the last row, 0.
  dialog->FillFontList();
  EXPECT_EQ(dialog->StringGrid1->currentRow(), 0);
  EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Only "));
}

TEST_F(FontDialog, OkTakesTheCurrentRowAndCancelClears) {
  showDialog();
  dialog->FillFontList();
  selectRow(2);
  dialog->Button1->click();
  EXPECT_TRUE(dialog->isHidden());
  EXPECT_EQ(session.SelectedFontName, std::string("Sample Sans (TrueType)"));
  EXPECT_EQ(session.SelectedFontFile, std::string("samples.ttf"));
  // The download reads the file the list found.
  ASSERT_TRUE(session.selectedFont());
  // The registry held only "samples.ttf"; the session's path is that name resolved in the font
  // folder.
  EXPECT_EQ(session.selectedFont()->path, sim.fontFolderPath("samples.ttf"));

  showDialog();
  dialog->Button2->click();
  EXPECT_TRUE(dialog->isHidden());
  EXPECT_EQ(session.SelectedFontName, std::string());
  EXPECT_EQ(session.SelectedFontFile, std::string());
}

// The dialog answers as a dialog does: Return or a double-click on a row is OK on that row,
// Escape is Cancel, Return on a focused Cancel is Cancel.
struct AnswerCase {
  const char* tag;
  std::function<void(TForm2&)> answer;  // given with the first row current
  std::string chosenName;               // empty: nothing chosen
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.tag;
}

class FontDialogAnswer : public FontDialog, public testing::WithParamInterface<AnswerCase> {};

void pressOnList(TForm2& dialog, Qt::Key key) {
  // Row 2 is Sample Sans; focusing the grid sends the key to the list instead of to a button.
  dialog.StringGrid1->setCurrentCell(2, 0);
  dialog.StringGrid1->setFocus();
  QTest::keyClick(dialog.StringGrid1, key);
}

TEST_P(FontDialogAnswer, ClosesTheDialog) {
  showDialog();
  dialog->FillFontList();
  // A previous choice is set after the fill, so an answer that chooses nothing shows up as an
  // empty name and not as an untouched one.
  session.setSelectedFont({"Old (TrueType)", "old.ttf", "/fonts/old.ttf"});
  GetParam().answer(*dialog);
  EXPECT_TRUE(dialog->isHidden());
  EXPECT_EQ(session.SelectedFontName, GetParam().chosenName);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FontDialogAnswer,
    testing::Values(AnswerCase{"Return", [](TForm2& d) { pressOnList(d, Qt::Key_Return); },
                               "Sample Sans (TrueType)"},
                    AnswerCase{"Enter", [](TForm2& d) { pressOnList(d, Qt::Key_Enter); },
                               "Sample Sans (TrueType)"},
                    AnswerCase{"Escape", [](TForm2& d) { pressOnList(d, Qt::Key_Escape); }, ""},
                    AnswerCase{"Return on Cancel",
                               [](TForm2& d) {
                                 // Cancel takes focus first, so Return acts on Cancel and not on
                                 // OK.
                                 d.Button2->setFocus();
                                 QTest::keyClick(d.Button2, Qt::Key_Return);
                               },
                               ""},
                    AnswerCase{
                        "double-click on a row",
                        [](TForm2& d) {
                          QTableWidget& grid = *d.StringGrid1;
                          // The cell is row 1 (Gone Mono), column 1, in viewport coordinates,
                          // where mouse events are delivered.
                          const QRect cell = grid.visualRect(grid.model()->index(1, 1));
                          // A single click comes before the double-click, as in a real
                          // double-click sequence.
                          QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
                          QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
                        },
                        "Gone Mono (TrueType)"}),
    vorn::test::TagName());

// Whole names and whole rows: every column as wide as its widest text, no empty space beside the
// last, a sideways scroll bar for names wider than the view, and no row cut at the bottom.
TEST_F(FontDialog, GridShowsWholeNamesAndRows) {
  // A name of 120 "W"s is wider than the view, which forces a sideways scroll bar.
  const std::string longName(120, 'W');
  addFont(longName + " (TrueType)", "long.ttf", 1);
  // Twenty more rows make the list taller than the view.
  for (int n = 0; n < 20; ++n) addFont("Many " + std::to_string(n) + " (TrueType)", "m.ttf", 1);
  showDialog();
  dialog->FillFontList();
  QTableWidget& grid = *dialog->StringGrid1;
  // Lets pending resize and layout events run before widths are measured.
  QApplication::processEvents();

  int columnsWidth = 0;
  for (int column = 0; column < grid.columnCount(); ++column) {
    for (int row = 0; row < grid.rowCount(); ++row) {
      const int textWidth = grid.fontMetrics().horizontalAdvance(grid.item(row, column)->text());
      // Each column is strictly wider than its widest text, leaving room for the cell margins.
      ASSERT_GT(grid.columnWidth(column), textWidth) << row << ", " << column;
    }
    columnsWidth += grid.columnWidth(column);
  }
  EXPECT_GE(columnsWidth, grid.viewport()->width());
  EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
  // No row is cut: with rows 20 pixels high, for example, the viewport must be 280 and not 290.
  EXPECT_EQ(grid.viewport()->height() % grid.rowHeight(0), 0);
  EXPECT_EQ(grid.geometry().topLeft(), QPoint(9, 9));
  EXPECT_LE(grid.height(), 300);

  // A short list fills the view's width with its last column.
  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  addFont("A (TrueType)", "a.ttf", 1);
  dialog->FillFontList();
  QApplication::processEvents();
  // With short texts, the three columns together exactly fill the viewport width.
  EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2),
            grid.viewport()->width());
  EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// The preview shows the listed face with its style, in a family the system has.
struct FaceCase {
  const char* tag;
  std::string name;
  bool bold;
  bool slanted;
};

void PrintTo(const FaceCase& c, std::ostream* out) {
  *out << c.tag;
}

class FontDialogFace : public FontDialog, public testing::WithParamInterface<FaceCase> {};

TEST_P(FontDialogFace, PreviewHasTheStyle) {
  const FaceCase& c = GetParam();
  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  // The name's style words are expected to become font styles: "DejaVu Sans Bold Oblique" resolves
  // to family DejaVu Sans, bold and slanted.
  addFont(c.name + " (TrueType)", "face.ttf", 1);
  dialog->FillFontList();
  const QFontInfo shown(dialog->Label1->font());
  EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(shown.bold(), c.bold);
  // Italic and oblique both count as slanted.
  EXPECT_EQ(shown.style() != QFont::StyleNormal, c.slanted);
  EXPECT_EQ(dialog->Label1->font().pixelSize(), 23);
}

INSTANTIATE_TEST_SUITE_P(DejaVu, FontDialogFace,
                         testing::Values(FaceCase{"regular", "DejaVu Sans", false, false},
                                         FaceCase{"bold", "DejaVu Sans Bold", true, false},
                                         FaceCase{"bold oblique", "DejaVu Sans Bold Oblique", true,
                                                  true},
                                         FaceCase{"oblique", "DejaVu Sans Oblique", false, true}),
                         vorn::test::TagName());

// No font qualifies on the first use: OK yields no choice.
TEST_F(FontDialog, OkOnAnEmptyListChoosesNothing) {
  sim.simRegistry().removeKey(vorn::platform::kFontsKey);
  // The key now exists but holds no values, so the fill succeeds with zero rows, unlike a missing
  // key, which keeps the old rows and reports.
  sim.simRegistry().addKey(vorn::platform::kFontsKey);
  showDialog();
  dialog->FillFontList();
  EXPECT_EQ(dialog->StringGrid1->rowCount(), 0);
  // OK with no rows clears the choice instead of taking a row.
  dialog->Button1->click();
  EXPECT_TRUE(dialog->isHidden());
  EXPECT_EQ(session.SelectedFontName, std::string());
  EXPECT_EQ(session.SelectedFontFile, std::string());
}

}  // namespace
