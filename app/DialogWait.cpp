#include "app/DialogWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vorn::app {
namespace {

// A message box over the dialog is part of it.
bool partOf(const QWindow* window, const QWidget& dialog) {
  for (; window != nullptr; window = window->transientParent()) {
    if (window == dialog.windowHandle()) return true;
  }
  return false;
}

// Ends the loop when the dialog is hidden, whoever hides it.
class HideWatch : public QObject {
 public:
  HideWatch(QWidget& dialog, QEventLoop& loop) : dialog_(&dialog), loop_(loop) {
    dialog.installEventFilter(this);
    connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
  }
  ~HideWatch() override {
    if (dialog_) dialog_->removeEventFilter(this);
  }
  HideWatch(const HideWatch&) = delete;
  HideWatch& operator=(const HideWatch&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A spontaneous hide is the window being minimised: the dialog is still open.
    if (watched == dialog_ && event->type() == QEvent::Hide && !event->spontaneous()) loop_.quit();
    return false;
  }

 private:
  QPointer<QWidget> dialog_;
  QEventLoop& loop_;
};

}  // namespace

// The operator turns away only from a dialog that had the focus: an activation still on its way
// when the dialog opened (the click that opened it, without a window manager) is not a turn.
void waitWhileDialogOpen(QWidget& dialog) {
  if (dialog.isHidden()) return;
  QEventLoop loop;
  const HideWatch hidden(dialog, loop);
  const QPointer<QWidget> watched(&dialog);
  bool hadFocus = partOf(QGuiApplication::focusWindow(), dialog);
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop,
                   [&loop, &hadFocus, watched](QWindow* focus) {
                     if (focus == nullptr || watched.isNull()) return;
                     if (partOf(focus, *watched)) {
                       hadFocus = true;
                       return;
                     }
                     if (!hadFocus) return;
                     watched->close();
                     loop.quit();
                   });
  loop.exec();
}

}  // namespace vorn::app
