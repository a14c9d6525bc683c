#include "app/InterruptWatch.h"

#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "download/TransferGuard.h"

namespace vorn::app {
namespace {

constexpr int kRetryIntervalMs = 20;

}  // namespace

InterruptWatch::InterruptWatch(int fd, std::function<int()> signal, QObject* parent)
    : QObject(parent), fd_(fd), signal_(std::move(signal)) {
  retry_ = new QTimer(this);
  retry_->setInterval(kRetryIntervalMs);
  connect(retry_, &QTimer::timeout, this, &InterruptWatch::exitWhenNoTransferRuns);
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &InterruptWatch::takeNotice);
}

void InterruptWatch::takeNotice() {
  char drained[64];
  while (::read(fd_, drained, sizeof drained) > 0) {
  }
  retry_->start();
  exitWhenNoTransferRuns();
}

void InterruptWatch::exitWhenNoTransferRuns() {
  if (download::TransferGuard::busy()) {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
    return;
  }
  retry_->stop();
  QCoreApplication::exit(128 + signal_());
}

}  // namespace vorn::app
