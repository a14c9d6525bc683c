#pragma once

#include <QObject>
#include <functional>

#include "download/Session.h"

class QSocketNotifier;
class QTimer;

namespace vorn::app {

// Ends the program when it is asked to stop (SIGINT, SIGTERM, SIGHUP), with exit code 128 plus
// the signal, as a shell expects. A transfer that runs is let finish its stop first: the port
// layer cancels the outstanding write and the operation tells the count; a question box that
// holds the transfer is closed, since nobody will answer it now.
class InterruptWatch : public QObject {
  Q_OBJECT
 public:
  // `fd` turns readable with every signal (-1: the system has no such descriptor, and `signal` is
  // asked from a timer instead); `signal` tells which one came first (0: none). `session` tells
  // whether a transfer runs.
  InterruptWatch(const download::Session& session, int fd, std::function<int()> signal,
                 QObject* parent = nullptr);

 private:
  void takeNotice();
  void lookForSignal();
  void exitWhenNoTransferRuns();

  const download::Session& session_;
  int fd_;
  std::function<int()> signal_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* retry_ = nullptr;
  QTimer* poll_ = nullptr;
};

}  // namespace vorn::app
