#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

#include "app/FormWidgets.h"
#include "app/Unit2.h"
#include "download/Session.h"
#include "platform/FontRegistry.h"
#include "platform/sim/SimPlatform.h"

namespace {

QStringList rowOf(const QTableWidget& grid, int row) {
  QStringList cells;
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QTableWidgetItem* item = grid.item(row, column);
    cells << (item ? item->text() : QString());
  }
  return cells;
}

}  // namespace

// The font selection dialog offscreen, on fonts registered in a virtual registry whose files lie
// in a folder of the test's own.
class Unit2Test : public QObject {
  Q_OBJECT

  QTemporaryDir fontFolder;
  std::unique_ptr<vorn::sim::SimPlatform> sim;
  vorn::download::Session session;
  std::unique_ptr<TForm2> dialog;
  QStringList messages;

  void addFont(const std::string& name, const std::string& file, qsizetype size) {
    sim->simRegistry().setString(vorn::platform::kFontsKey, name, file);
    if (size < 0) return;
    QFile font(fontFolder.filePath(QString::fromStdString(file)));
    QVERIFY(font.open(QIODevice::WriteOnly));
    font.write(QByteArray(size, 'f'));
  }

  void createDialog() {
    dialog = std::make_unique<TForm2>(*sim, session);
    dialog->messageSink = [this](std::string_view text) {
      messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
  }

  void showDialog() {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
  }

  void selectRow(int row) { dialog->StringGrid1->setCurrentCell(row, 1); }

 private slots:
  void init() {
    QVERIFY(fontFolder.isValid());
    sim = std::make_unique<vorn::sim::SimPlatform>();
    sim->setFontFolder(fontFolder.path().toStdString());
    session = {};
    messages.clear();
    addFont("Sample Sans (TrueType)", "samples.ttf", 700);
    addFont("Arched Serif (TrueType)", "arched.ttf", 1234);
    addFont("Gone Mono (TrueType)", "gone.ttf", -1);
    addFont("Sample Sans (OpenType)", "samples.otf", 10);
    createDialog();
  }

  void cleanup() {
    dialog.reset();
    sim.reset();
  }

  void captionControlsAndFonts() {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Font"));
    QCOMPARE(vorn::app::outerWidth(dialog->width()), TForm2::kWidth);
    QCOMPARE(vorn::app::outerHeight(dialog->height()), TForm2::kHeight);
    QCOMPARE(dialog->font().pixelSize(), 13);
    QCOMPARE(dialog->GroupBox1->title(), QStringLiteral("Example"));
    QCOMPARE(dialog->Label1->parentWidget(), dialog->GroupBox1);
    QCOMPARE(dialog->Label1->font().pixelSize(), 23);
    QCOMPARE(dialog->Button1->text(), QStringLiteral("OK"));
    QCOMPARE(dialog->Button2->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->Button1->font().pixelSize(), 17);
    QCOMPARE(dialog->Button2->font().pixelSize(), 17);

    const QTableWidget* grid = dialog->StringGrid1;
    QCOMPARE(grid->columnCount(), 3);
    QVERIFY(grid->horizontalHeader()->isHidden());
    QVERIFY(grid->verticalHeader()->isHidden());
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  }

  void fillListsTheFontsCentredWithTheSelectionCleared() {
    session.setSelectedFont({"Old (TrueType)", "old.ttf", "/fonts/old.ttf"});
    dialog->FillFontList();

    const QTableWidget* grid = dialog->StringGrid1;
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(rowOf(*grid, 0), (QStringList{"Arched Serif (TrueType)", "arched.ttf", "1234 Bytes"}));
    QCOMPARE(rowOf(*grid, 1), (QStringList{"Gone Mono (TrueType)", "gone.ttf", "-1 Bytes"}));
    QCOMPARE(rowOf(*grid, 2), (QStringList{"Sample Sans (TrueType)", "samples.ttf", "700 Bytes"}));
    // A name cut short at the column's edge reads whole over its cell.
    QCOMPARE(grid->item(0, 0)->toolTip(), QStringLiteral("Arched Serif (TrueType)"));
    QCOMPARE(grid->columnWidth(0), 280);
    QCOMPARE(grid->columnWidth(1), 150);
    QCOMPARE(grid->columnWidth(2), 150);
    QCOMPARE(session.SelectedFontName, std::string());
    QCOMPARE(session.SelectedFontFile, std::string());
    const QRect desktop = dialog->screen()->virtualGeometry();
    QCOMPARE(dialog->pos(), QPoint(desktop.x() + (desktop.width() - TForm2::kWidth) / 2,
                                   desktop.y() + (desktop.height() - TForm2::kHeight) / 2));
    QVERIFY(messages.isEmpty());
  }

  // Without a font key, and with a value that is not text, the list keeps what it held; the cause
  // of the second goes back to the caller, which reports it.
  void unreadableRegistryLeavesTheList() {
    QCOMPARE(dialog->FillFontList().value_or("listed"), std::string("listed"));
    session.setSelectedFont({"Old (TrueType)", "old.ttf", "/fonts/old.ttf"});
    sim->simRegistry().setValue(vorn::platform::kFontsKey, "Cache", {1, 2});
    QCOMPARE(dialog->FillFontList().value_or(""), std::string("Invalid data type for 'Cache'"));
    QVERIFY(messages.isEmpty());
    QCOMPARE(dialog->StringGrid1->rowCount(), 3);
    QCOMPARE(session.SelectedFontName, std::string());

    sim->simRegistry().removeKey(vorn::platform::kFontsKey);
    dialog->FillFontList();
    QCOMPARE(messages, QStringList{"Can't open font"});
    QCOMPARE(dialog->StringGrid1->rowCount(), 3);
    QCOMPARE(rowOf(*dialog->StringGrid1, 2).first(), QStringLiteral("Sample Sans (TrueType)"));
  }

  void layoutAfterActivation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(9, 9, 633, 300);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 312, 449, 49);
    QTest::newRow("Label1") << "Label1" << QRect(32, 16, 409, 29);
    QTest::newRow("Button1") << "Button1" << QRect(472, 320, 80, 40);
    QTest::newRow("Button2") << "Button2" << QRect(560, 320, 80, 40);
  }

  void layoutAfterActivation() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = dialog->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    control->setGeometry(1, 1, 5, 5);
    showDialog();
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
  }

  // The preview line: the name up to "(TrueType)" with its space, in the font of that name.
  void previewOfTheSelectedRow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");  // empty: the font stays as it was
    QTest::newRow("TrueType font") << "Sample Sans (TrueType)"
                                   << "Sample Sans "
                                   << "Sample Sans";
    QTest::newRow("tag in the middle") << "Sample (TrueType) Bold"
                                       << "Sample "
                                       << "Sample";
    QTest::newRow("tag first") << "(TrueType) Sample"
                               << ""
                               << "";
    QTest::newRow("space then tag") << " (TrueType)"
                                    << " "
                                    << "";
    QTest::newRow("no tag") << "TrueType Sample"
                            << ""
                            << "";
  }

  void previewOfTheSelectedRow() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    sim->simRegistry().removeKey(vorn::platform::kFontsKey);
    addFont("A (TrueType)", "a.ttf", 1);
    addFont(name.toStdString(), "b.ttf", 1);
    dialog->FillFontList();
    const int row = rowOf(*dialog->StringGrid1, 0).first() == name ? 0 : 1;
    selectRow(1 - row);
    const QString before = dialog->Label1->font().family();
    QCOMPARE(before, QStringLiteral("A"));

    selectRow(row);

    QCOMPARE(dialog->Label1->text(), caption);
    QCOMPARE(dialog->Label1->font().family(), family.isEmpty() ? before : family);
    QCOMPARE(dialog->Label1->font().pixelSize(), 23);
  }

  // A family Qt does not know is drawn in a font that Qt finds instead.
  void previewInAnUnknownFontFallsBack() {
    sim->simRegistry().removeKey(vorn::platform::kFontsKey);
    addFont("No Such Family Anywhere (TrueType)", "none.ttf", 1);
    showDialog();
    dialog->FillFontList();
    QCOMPARE(dialog->Label1->font().family(), QStringLiteral("No Such Family Anywhere"));
    QVERIFY(!QFontInfo(dialog->Label1->font()).family().isEmpty());
    dialog->Label1->grab();  // painted without complaint
  }

  // The first fill makes the first row current; later fills keep the row chosen last time (the
  // last when the list got shorter), and the preview shows the row that OK would take.
  void currentRowSurvivesRefillsAndThePreviewFollowsIt() {
    showDialog();
    QCOMPARE(dialog->Label1->text(), QString());  // nothing listed yet
    dialog->FillFontList();
    QCOMPARE(dialog->StringGrid1->currentRow(), 0);
    QCOMPARE(dialog->Label1->text(), QStringLiteral("Arched Serif "));
    selectRow(2);
    dialog->close();

    addFont("Aardvark (TrueType)", "aardvark.ttf", 1);
    showDialog();
    QCOMPARE(dialog->Label1->text(), QStringLiteral("Sample Sans "));  // shown before the fill
    dialog->FillFontList();
    QCOMPARE(dialog->StringGrid1->currentRow(), 2);
    QCOMPARE(dialog->Label1->text(), QStringLiteral("Gone Mono "));

    sim->simRegistry().removeKey(vorn::platform::kFontsKey);
    addFont("Only (TrueType)", "only.ttf", 1);
    dialog->FillFontList();
    QCOMPARE(dialog->StringGrid1->currentRow(), 0);
    QCOMPARE(dialog->Label1->text(), QStringLiteral("Only "));
  }

  void okTakesTheCurrentRowAndCancelClears() {
    showDialog();
    dialog->FillFontList();
    selectRow(2);
    dialog->Button1->click();
    QVERIFY(dialog->isHidden());
    QCOMPARE(session.SelectedFontName, std::string("Sample Sans (TrueType)"));
    QCOMPARE(session.SelectedFontFile, std::string("samples.ttf"));
    // The download reads the file the list found.
    QCOMPARE(session.selectedFont()->path, sim->fontFolderPath("samples.ttf"));

    showDialog();
    dialog->Button2->click();
    QVERIFY(dialog->isHidden());
    QCOMPARE(session.SelectedFontName, std::string());
    QCOMPARE(session.SelectedFontFile, std::string());
  }

  // No font qualifies on the first use: OK yields no choice.
  void okOnAnEmptyListChoosesNothing() {
    sim->simRegistry().removeKey(vorn::platform::kFontsKey);
    sim->simRegistry().addKey(vorn::platform::kFontsKey);
    showDialog();
    dialog->FillFontList();
    QCOMPARE(dialog->StringGrid1->rowCount(), 0);
    dialog->Button1->click();
    QVERIFY(dialog->isHidden());
    QCOMPARE(session.SelectedFontName, std::string());
    QCOMPARE(session.SelectedFontFile, std::string());
  }
};

QTEST_MAIN(Unit2Test)
#include "Unit2Test.moc"
