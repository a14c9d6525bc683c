/*
 * Builds the main window's buttons, labels and editable combo boxes on a form, each named and
 * placed through place(). Labels get a 15-pixel font, shrink until their ink fits the laid-out
 * height, and go beneath overlapping controls. Combo boxes drop their selection once the operator
 * types.
 */
#include "app/FormControls.h"

#include <QLineEdit>

#include "app/FittedText.h"

namespace vorn::app {
namespace {

// Typing into the box leaves no item selected, while the typed text stays.
void deselectWhenTyped(QComboBox* combo) {
  // textEdited is emitted for typing but not for setText, so the handler's own setText below does
  // not call it again.
  QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString& text) {
    if (combo->currentIndex() < 0) return;
    QLineEdit* edit = combo->lineEdit();
    const int cursor = edit->cursorPosition();
    // An index of -1 empties the edit line, so the typed text and the cursor are put back
    // afterwards.
    combo->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
  });
}

}  // namespace

QFont sizedFont(const QFont& base, int pixelSize, bool bold) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QPushButton* makeButton(QWidget* form, const char* name, const char* caption, QRect geometry,
                        bool visible) {
  return place(new QPushButton(QString::fromLatin1(caption), form), name, geometry, visible);
}

QLabel* makeLabel(QWidget* form, const char* name, const char* caption, QRect geometry,
                  bool visible) {
  auto* label = place(new QLabel(QString::fromLatin1(caption), form), name, geometry, visible);
  // The font is set before fitLabel, which measures the text with it.
  label->setFont(sizedFont(form->font(), 15, false));
  fitLabel(*label, geometry.size());
  label->lower();
  return label;
}

void fitCaptions(const QWidget& form) {
  for (QPushButton* button : form.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    fitCaption(*button);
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

}  // namespace vorn::app
