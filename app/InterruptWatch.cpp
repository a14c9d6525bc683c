/*
 * Waits for a stop signal. It uses a socket notifier on the given descriptor or, without one, asks
 * the signal function every 50 ms. Once a signal is seen, a 20 ms retry timer keeps checking the
 * session. While a transfer runs, each check closes the active modal box and waits. Otherwise the
 * timer stops and the event loop exits with the signal's exit code.
 */
#include "app/InterruptWatch.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "platform/SignalExit.h"

namespace vorn::app {
namespace {

constexpr int kRetryIntervalMs = 20;
constexpr int kPollIntervalMs = 50;

}  // namespace

InterruptWatch::InterruptWatch(const download::Session& session, int fd,
                               std::function<int()> signal, QObject* parent)
    : QObject(parent), session_(session), fd_(fd), signal_(std::move(signal)) {
  retry_ = new QTimer(this);
  retry_->setInterval(kRetryIntervalMs);
  connect(retry_, &QTimer::timeout, this, &InterruptWatch::exitWhenNoTransferRuns);
  // Only one of notifier_ and poll_ is created, chosen by whether fd_ is negative.
  if (fd_ < 0) {
    poll_ = new QTimer(this);
    poll_->setInterval(kPollIntervalMs);
    connect(poll_, &QTimer::timeout, this, &InterruptWatch::lookForSignal);
    poll_->start();
    return;
  }
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &InterruptWatch::takeNotice);
}

// The first notice is all it takes: the notifier is switched off instead of reading the descriptor.
void InterruptWatch::takeNotice() {
  notifier_->setEnabled(false);
  retry_->start();
  exitWhenNoTransferRuns();
}

void InterruptWatch::lookForSignal() {
  if (signal_() == 0) return;
  poll_->stop();
  retry_->start();
  exitWhenNoTransferRuns();
}

void InterruptWatch::exitWhenNoTransferRuns() {
  if (session_.transferRunning) {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
    return;
  }
  retry_->stop();
  QCoreApplication::exit(platform::exitCodeOfSignal(signal_()));
}

}  // namespace vorn::app
