/*
 * Installs a Qt message handler for the time before the application object exists. It holds back
 * messages from the "qt.qpa" categories and keeps the first line of the first one. On a fatal
 * message it prints one line and exits with code 1. restoreQtMessages puts Qt's default handler
 * back.
 */
#include "app/DisplayFailure.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace vorn::app {
namespace {

QString& firstPlatformWarning() {
  static QString warning;
  return warning;
}

QString firstLine(const QString& text) {
  return text.section('\n', 0, 0).trimmed();
}

void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool fromPlatform = QString::fromLatin1(context.category).startsWith("qt.qpa");
  if (type == QtFatalMsg) {
    const QString why =
        firstPlatformWarning().isEmpty() ? firstLine(message) : firstPlatformWarning();
    std::fprintf(stderr, "vorn-download: cannot show the window: %s\n", why.toLocal8Bit().data());
    std::fflush(stderr);
    // std::_Exit ends the process here, so the handler never returns to Qt's abort.
    std::_Exit(1);
  }
  if (fromPlatform) {
    if (firstPlatformWarning().isEmpty()) firstPlatformWarning() = firstLine(message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().data());
}

}  // namespace

void reportDisplayFailureInOneLine() {
  qInstallMessageHandler(startUpMessages);
}

void restoreQtMessages() {
  qInstallMessageHandler(nullptr);
}

}  // namespace vorn::app
