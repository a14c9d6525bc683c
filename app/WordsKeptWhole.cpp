#include "app/WordsKeptWhole.h"

#include <QStringList>

namespace vorn::app {

QString wordsKeptWhole(const QString& plain) {
  QStringList words = plain.split(QLatin1Char(' '));
  for (QString& word : words) {
    if (!word.isEmpty())
      word = QStringLiteral("<span style=\"white-space:nowrap\">") + word.toHtmlEscaped() +
             QStringLiteral("</span>");
  }
  return words.join(QLatin1Char(' '));
}

}  // namespace vorn::app
