#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>

namespace vorn::test {

// Processes the window's events until `holds()` is true or `limit` has passed; whether it held.
// Stands for waiting on a timer or a queued call the test cannot call itself.
template <typename Condition>
bool processEventsUntil(Condition holds,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const QDeadlineTimer deadline(limit);
  while (!holds()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace vorn::test
