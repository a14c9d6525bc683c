#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/WordsKeptWhole.h"

namespace {

// The lines a label of `width` pixels would show `html` in.
QStringList linesAt(const QString& html, qreal width) {
  QTextDocument document;
  document.setHtml(html);
  document.setTextWidth(width);
  (void)document.size();  // lays the text out
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  return lines;
}

// However narrow the box, a path stays on one line, and the text reads as it was written.
TEST(WordsKeptWhole, PathIsNeverCut) {
  const QString path = QStringLiteral("/tmp/a-rather-long-folder-name/and/a/capture<file>.bin");
  const QString cause = QStringLiteral("Device not found: ") + path + QLatin1Char('.');
  for (const qreal width : {40.0, 120.0, 400.0, 2000.0}) {
    SCOPED_TRACE(width);
    const QStringList lines = linesAt(vorn::app::wordsKeptWhole(cause), width);
    EXPECT_TRUE(lines.contains(path + QLatin1Char('.')) || lines.contains(cause))
        << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), cause);
  }
  // A long cause still goes on several lines, each word whole.
  const QString longCause = QStringLiteral("access refused: ") + path +
                            QStringLiteral(", which only members of the group 'lp' may use");
  const QStringList lines = linesAt(vorn::app::wordsKeptWhole(longCause, 30), 4000);
  EXPECT_GT(lines.size(), 1);
  EXPECT_TRUE(lines.contains(path + QLatin1Char(',')))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines.join(QLatin1Char(' ')), longCause);
}

}  // namespace
