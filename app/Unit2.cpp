/*
 * Builds the font selection dialog and drives it. chooseFont shows the dialog, FillFontList asks
 * the platform for the installed fonts, and fillGrid writes one row per font: the name, the file
 * with its raw path kept under kPathRole, and the size text. keepCurrentRow then restores the
 * current row and refreshes the preview label. The session is the shared state: FillFontList and
 * reject clear its selected font, Button1Click stores the current row's name, file and path in it,
 * and chooseFont returns what it holds once waitWhileDialogOpen returns. FormActivate lays the
 * controls out again on each activation, and FormShow refreshes the preview on each show the
 * program asks for.
 */
#include "app/Unit2.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "app/DialogWait.h"
#include "app/FontPreview.h"
#include "app/FormWidgets.h"
#include "app/GridFit.h"
#include "app/PreviewFace.h"
#include "app/StartUp.h"
#include "download/FontList.h"
#include "download/StatusText.h"

namespace {

// Defaults set on the headers in createControls, before fitGrid works within kGridBounds.
constexpr int kDesignColumnWidth = 200;
constexpr int kRowHeight = 24;
// The grid's area in dialog coordinates, passed to fitGrid both after a fill and on each
// activation; it ends at y 9 + 300 = 309, just above the group box FormActivate places at y 312.
const QRect kGridBounds(9, 9, 633, 300);
// The file cell keeps the file the list found, as the system's bytes: a path need not be UTF-8.
constexpr int kPathRole = Qt::UserRole;

// Copies the bytes as they are, with the string's size, so embedded zeros and bytes that are not
// UTF-8 survive; no text conversion takes place.
QByteArray bytesOf(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A copy of base with only the pixel size changed, so family and style stay those of the dialog's
// font.
QFont sizedFont(const QFont& base, int pixelSize) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  return font;
}

// The tip repeats the text, for a cell scrolled partly out of the view.
void setCell(QTableWidget& grid, int row, int column, const QString& text) {
  // A refill reuses the cell's item when one is there, so only new rows allocate items; setItem
  // hands each new item to the grid to own.
  QTableWidgetItem* item = grid.item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid.setItem(row, column, item);
  }
  item->setText(text);
  item->setToolTip(text);
}

}  // namespace

TForm2::TForm2(vorn::platform::Platform& platform, vorn::download::Session& session,
               QWidget* parent)
    : QDialog(parent), platform_(platform), session_(session) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Select Font"));
  // Closing the main window ends the program even while the dialog is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(vorn::app::formFont(13));
  // The client size: the designed frame width less two borders, and the designed height less the
  // caption and two borders.
  resize(kWidth - 2 * vorn::app::kFrameBorder,
         kHeight - vorn::app::kCaptionHeight - 2 * vorn::app::kFrameBorder);
  createControls();
  FormActivate();  // where the controls stand until the dialog is first activated
}

void TForm2::createControls() {
  // Three columns, in the order fillGrid writes them: font name, file name, size text.
  StringGrid1 = new QTableWidget(0, 3, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kDesignColumnWidth);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // One whole row selected at a time and no editing, so the current row is exactly what OK sends.
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StringGrid1->setWordWrap(false);

  GroupBox1 = new QGroupBox(QStringLiteral("Example"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Label1 = new QLabel(QStringLiteral("Label1"), GroupBox1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(sizedFont(font(), 23));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  for (QPushButton* button : {Button1, Button2}) button->setFont(sizedFont(font(), 17));
  Button1->setDefault(true);

  // Qt passes (row, column) but the handler takes (column, row), so the two are swapped here.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { StringGrid1SelectCell(column, row); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TForm2::Button1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

// The failure is optional. Absent means the list was read. Present but empty means there is no
// font list: kCantOpenFont is told, the grid is left as it was and nothing is returned. Present
// with text, it is returned for the caller.
std::optional<std::string> TForm2::FillFontList() {
  session_.clearSelectedFont();
  vorn::app::centreOnDesktop(*this);
  const vorn::platform::FontListing listing = platform_.installedFonts();
  if (!listing.failure) {
    fillGrid(listing.fonts);
    return std::nullopt;
  }
  if (!listing.failure->empty()) return listing.failure;
  showMessage(vorn::download::kCantOpenFont);
  return std::nullopt;
}

void TForm2::fillGrid(const std::vector<vorn::platform::InstalledFont>& fonts) {
  // Taken before setRowCount, which may drop the current row when the list shrinks.
  const int previousRow = StringGrid1->currentRow();
  {
    // With signals blocked, currentCellChanged does not refresh the preview for each row
    // rewritten; keepCurrentRow refreshes it once afterwards.
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->setRowCount(static_cast<int>(fonts.size()));
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
      const vorn::platform::InstalledFont& font = fonts[static_cast<std::size_t>(row)];
      setCell(*StringGrid1, row, 0, vorn::app::fromUtf8(font.name));
      setCell(*StringGrid1, row, 1, vorn::app::fromUtf8(font.file));
      // item(row, 1) exists here because setCell has just created or reused it.
      StringGrid1->item(row, 1)->setData(kPathRole, bytesOf(font.path));
      setCell(*StringGrid1, row, 2, vorn::app::fromUtf8(vorn::download::byteCountText(font.size)));
    }
    vorn::app::fitGrid(*StringGrid1, kGridBounds);
  }
  keepCurrentRow(previousRow);
}

// The row chosen last time stays chosen (the last row when the list got shorter, the first on
// the first fill), and the preview follows it: OK sends the font the preview shows.
void TForm2::keepCurrentRow(int previousRow) {
  const int count = StringGrid1->rowCount();
  if (count == 0) {
    // With no rows, the preview is refreshed for row -1, where cellText finds no item and yields
    // empty text.
    StringGrid1SelectCell(0, -1);
    return;
  }
  // Example: previousRow 7 with 5 rows gives row 4; previousRow -1, as on the first fill with no
  // current row, gives row 0.
  const int row = std::clamp(previousRow, 0, count - 1);
  {
    // Blocked so that moving the current cell does not refresh the preview a second time; the next
    // line does it once.
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->setCurrentCell(row, 0);
  }
  StringGrid1SelectCell(0, row);
}

// A dialog whose list could not be read is closed: an OK in it would reach nothing.
std::optional<vorn::download::FontChoice> TForm2::chooseFont(
    const std::function<void(const std::string& why)>& unreadable) {
  show();
  raise();
  activateWindow();
  // A returned reason means the list could not be read; the dialog is closed before the reason is
  // told.
  if (const auto why = FillFontList()) {
    close();
    unreadable(*why);
    return std::nullopt;
  }
  // When this returns, the session holds what Button1Click stored, or nothing after reject or
  // FillFontList cleared it.
  vorn::app::waitWhileDialogOpen(*this);
  return session_.selectedFont();
}

void TForm2::FormShow() {
  StringGrid1SelectCell(StringGrid1->currentColumn(), StringGrid1->currentRow());
}

void TForm2::FormActivate() {
  vorn::app::fitGrid(*StringGrid1, kGridBounds);
  GroupBox1->setGeometry(8, 312, 449, 49);
  Label1->setGeometry(32, 16, 409, 29);
  Button1->setGeometry(472, 320, 80, 40);
  Button2->setGeometry(560, 320, 80, 40);
}

// Every cell may be selected; the preview shows the row's face, its style included.
void TForm2::StringGrid1SelectCell(int /*ACol*/, int ARow) {
  // fontPreviewOf gives a caption and a family from the row's name; with no family, the label
  // keeps its current font.
  const vorn::app::FontPreview preview = vorn::app::fontPreviewOf(cellText(ARow, 0));
  Label1->setText(preview.caption);
  if (preview.family.isEmpty()) return;
  Label1->setFont(vorn::app::previewFace(Label1->font(), preview.family));
}

void TForm2::Button1Click() {
  // With no current row, row is -1: there is no file cell, so an empty path is stored along with
  // empty name and file texts.
  const int row = StringGrid1->currentRow();
  const QTableWidgetItem* fileCell = StringGrid1->item(row, 1);
  // The path bytes fillGrid kept, not the file text shown in the cell.
  const QByteArray path = fileCell ? fileCell->data(kPathRole).toByteArray() : QByteArray();
  session_.setSelectedFont(
      {cellText(row, 0).toStdString(), cellText(row, 1).toStdString(), path.toStdString()});
  accept();
}

void TForm2::Button2Click() {
  reject();
}

void TForm2::reject() {
  session_.clearSelectedFont();
  QDialog::reject();
}

void TForm2::showEvent(QShowEvent* event) {
  // Only shows the program itself asks for refresh the preview; spontaneous ones come from the
  // window system.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

bool TForm2::event(QEvent* event) {
  // Each activation puts the controls back at their fixed coordinates; the event still goes on to
  // QDialog.
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

QString TForm2::cellText(int row, int column) const {
  const QTableWidgetItem* item = StringGrid1->item(row, column);
  return item ? item->text() : QString();
}

// A set messageSink takes the text in place of any box; otherwise the box belongs to the dialog
// and exec blocks until OK.
void TForm2::showMessage(std::string_view text) {
  if (messageSink) {
    messageSink(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(vorn::app::kApplicationTitle),
                  vorn::app::fromUtf8(text), QMessageBox::Ok, this);
  box.exec();
}
