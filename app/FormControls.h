#pragma once

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QStringList>

// How the main window builds its controls from the form's names, captions and places.
namespace vorn::app {

QFont sizedFont(const QFont& base, int pixelSize, bool bold);

// Names the control, puts it at its place and hides it unless `visible`.
template <typename Widget>
Widget* place(Widget* widget, const char* name, QRect geometry, bool visible) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  if (!visible) widget->hide();
  return widget;
}

QPushButton* makeButton(QWidget* form, const char* name, const char* caption, QRect geometry,
                        bool visible);
// Labels are painted on the form itself, beneath every control that overlaps them, and grow to
// fit their text: the sizes given are what the text measured when the form was designed.
QLabel* makeLabel(QWidget* form, const char* name, const char* caption, QRect geometry,
                  bool visible);
// An editable box whose typed text stays and leaves no item selected.
QComboBox* makeCombo(QWidget* form, const char* name, const QStringList& items, int selected,
                     QRect geometry, bool visible);
// Every button of the form shows its whole caption.
void fitCaptions(const QWidget& form);

}  // namespace vorn::app
