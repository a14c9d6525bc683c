/*
 * Turns a font-list face name into a QFont. It finds the longest installed family the name starts
 * with, then applies the rest of the name as a style. The style is either one the family lists or
 * read from the words Bold, Oblique and Italic.
 */
#include "app/PreviewFace.h"

#include <QFontDatabase>
#include <QStringList>

namespace vorn::app {
namespace {

QString installedFamilyOf(const QString& faceName) {
  QString longest;
  for (const QString& family : QFontDatabase::families()) {
    // The name must equal the family or continue after a space, so a family "Sans" does not match
    // "SansSerif Bold".
    const bool begins = faceName == family || faceName.startsWith(family + QLatin1Char(' '));
    if (begins && family.size() > longest.size()) longest = family;
  }
  return longest;
}

// A style the family does not list is read word by word.
void applyStyle(QFont& font, const QString& family, const QString& style) {
  if (QFontDatabase::styles(family).contains(style, Qt::CaseInsensitive)) {
    // Only weight, style and stretch are copied from the listed font, so the point size 12 never
    // reaches `font` and base's size stays.
    const QFont listed = QFontDatabase::font(family, style, 12);
    font.setWeight(listed.weight());
    font.setStyle(listed.style());
    font.setStretch(listed.stretch());
    return;
  }
  if (style.contains(QLatin1String("Bold"), Qt::CaseInsensitive)) font.setBold(true);
  if (style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive)) {
    font.setStyle(QFont::StyleOblique);
  } else if (style.contains(QLatin1String("Italic"), Qt::CaseInsensitive)) {
    font.setStyle(QFont::StyleItalic);
  }
}

}  // namespace

QFont previewFace(const QFont& base, const QString& faceName) {
  QFont font = base;
  font.setBold(false);
  font.setStyle(QFont::StyleNormal);
  const QString family = installedFamilyOf(faceName);
  if (family.isEmpty()) {
    font.setFamilies({faceName});
    return font;
  }
  font.setFamilies({family});
  const QString style = faceName.mid(family.size()).trimmed();
  if (!style.isEmpty()) applyStyle(font, family, style);
  return font;
}

}  // namespace vorn::app
