#include "app/MemoLines.h"

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace vorn::app {
namespace {

void sendPendingResize(QWidget& widget) {
  if (!widget.testAttribute(Qt::WA_PendingResizeEvent)) return;
  QResizeEvent resize(widget.size(), QSize());
  QCoreApplication::sendEvent(&widget, &resize);
  widget.setAttribute(Qt::WA_PendingResizeEvent, false);
}

// A memo that was never shown has not sized its viewport, so its text would not wrap yet; hand
// both the resize they would get on showing (the viewport's sets the wrapping width).
void layOutViewport(QPlainTextEdit& memo) {
  memo.ensurePolished();
  sendPendingResize(memo);
  sendPendingResize(*memo.viewport());
}

void appendVisualLines(const QTextBlock& block, std::vector<std::string>& lines) {
  const QTextLayout* layout = block.layout();
  if (layout->lineCount() == 0) {
    lines.emplace_back();
    return;
  }
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    lines.push_back(block.text().mid(line.textStart(), line.textLength()).toLatin1().toStdString());
  }
}

}  // namespace

std::vector<std::string> MemoLines(QPlainTextEdit& memo) {
  layOutViewport(memo);
  auto* documentLayout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
  std::vector<std::string> lines;
  const QTextBlock last = memo.document()->lastBlock();
  for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
    if (block == last && block.text().isEmpty()) break;
    documentLayout->ensureBlockLayout(block);
    appendVisualLines(block, lines);
  }
  return lines;
}

}  // namespace vorn::app
