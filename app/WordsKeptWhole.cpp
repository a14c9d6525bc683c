/*
 * Packs space-separated words greedily into lines of at most `columns` characters, HTML-escapes
 * each line and joins them with <br> inside a paragraph whose pre white-space stops the label from
 * wrapping again.
 */
#include "app/WordsKeptWhole.h"

#include <QStringList>

namespace vorn::app {

QString wordsKeptWhole(const QString& plain, int columns) {
  QStringList lines;
  QString line;
  for (const QString& word : plain.split(QLatin1Char(' '))) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > columns) {
      lines << line.toHtmlEscaped();
      line.clear();
    } else if (!line.isEmpty()) {
      line += QLatin1Char(' ');
    }
    line += word;
  }
  lines << line.toHtmlEscaped();
  return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

}  // namespace vorn::app
