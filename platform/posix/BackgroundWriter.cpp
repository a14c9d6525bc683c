/*
 * Writes one transfer at a time to a non-blocking descriptor. The caller's thread first writes
 * what the device takes at once. If bytes remain, one background thread polls for room and keeps
 * writing, and callers read the state with wait() and progress(). All transfer state is guarded by
 * mutex_ and changes are announced on changed_. A non-blocking pipe wakes the thread out of poll
 * for cancellation or shutdown, and the thread is created once and reused for later transfers.
 */
#include "platform/posix/BackgroundWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/posix/Interrupts.h"
#include "platform/posix/IoErrors.h"
#include "platform/posix/OutputQueue.h"

namespace vorn::posix {

using platform::IoError;
using platform::WriteProgress;
using platform::WriteStart;
using std::chrono::milliseconds;

namespace {

// Some drivers report room for output that the next write then refuses; a short rest keeps that
// from spinning.
constexpr milliseconds kSpuriousReadyRest{1};

bool interrupted() {
  return caughtInterruptSignal() != 0;
}

int pollTimeout(std::chrono::steady_clock::duration left) {
  // The remaining time is rounded up and clamped to fit poll's int: 2.3 ms left gives 3, and an
  // overdue deadline gives 0, which returns at once.
  const auto ms = std::chrono::ceil<milliseconds>(left).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 1000000));
}

}  // namespace

BackgroundWriter::BackgroundWriter(int fd, bool terminal) : fd_(fd), terminal_(terminal) {}

BackgroundWriter::~BackgroundWriter() {
  // Cancel first so a pending transfer ends as Failed. Then set quitting_ and wake both the
  // condition wait and the poll, so the join cannot hang. The pipe is closed only after the join,
  // so the thread never polls a closed descriptor.
  cancel();
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  changed_.notify_all();
  wakeThread();
  if (thread_.joinable()) thread_.join();
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

WriteStart BackgroundWriter::start(platform::Bytes bytes, std::optional<milliseconds> timeLimit) {
  std::lock_guard lock(mutex_);
  // Only one transfer may be outstanding, and the interrupt check means no new write starts once a
  // stop was asked for.
  if (transfer_.phase == Phase::Running) return {WriteStart::State::Failed, 0, IoError::Other};
  if (interrupted()) return {WriteStart::State::Failed, 0, IoError::Interrupted};
  transfer_ = Transfer{};
  // Only the pointer and size of bytes are kept, not the bytes themselves.
  transfer_.data = bytes.data();
  transfer_.size = bytes.size();
  transfer_.phase = Phase::Running;
  if (timeLimit) transfer_.deadline = Clock::now() + *timeLimit;
  // Bytes the device takes at once go out synchronously, and a thread is involved only when some
  // remain.
  push();
  if (transfer_.phase == Phase::Running) startThread();
  const auto sent = static_cast<std::uint32_t>(transfer_.sent);
  switch (transfer_.phase) {
    case Phase::Completed:
      return {WriteStart::State::Completed, sent, transfer_.error};
    case Phase::Failed:
      return {WriteStart::State::Failed, sent, transfer_.error};
    default:
      return {WriteStart::State::Pending, sent, IoError::None};
  }
}

bool BackgroundWriter::wait(milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // This returns early when the transfer ends or an interrupt is seen. The result tells the caller
  // whether it actually ended.
  changed_.wait_for(lock, timeout,
                    [this] { return transfer_.phase != Phase::Running || interrupted(); });
  return transfer_.phase != Phase::Running;
}

WriteProgress BackgroundWriter::progress() {
  std::lock_guard lock(mutex_);
  const auto sent = static_cast<std::uint32_t>(transfer_.sent);
  switch (transfer_.phase) {
    case Phase::Running:
      return {WriteProgress::State::Running, sent, IoError::None};
    case Phase::Failed:
      return {WriteProgress::State::Failed, sent, transfer_.error};
    default:
      return {WriteProgress::State::Completed, sent, transfer_.error};
  }
}

void BackgroundWriter::cancel() {
  {
    std::lock_guard lock(mutex_);
    if (transfer_.phase != Phase::Running) return;
    // Data the terminal still queued is taken back out of the sent count before failing, so
    // progress reports only what left the device.
    takeBackDroppedOutput();
    end(Phase::Failed, IoError::Other);
  }
  changed_.notify_all();
  wakeThread();
}

// The thread: pushes the pending transfer whenever the device has room, until it ends, and then
// waits for the next one. Holds the lock except while it polls or rests.
void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  bool roomReported = false;
  for (;;) {
    // An interrupt holds the transfer: let every waiter return before going to sleep on it.
    if (transfer_.phase == Phase::Running && interrupted()) changed_.notify_all();
    // The thread sleeps here whenever there is nothing to push, or while an interrupt holds the
    // transfer.
    changed_.wait(lock, [this] { return quitting_ || movable(); });
    if (quitting_) return;
    const std::size_t before = transfer_.sent;
    if (due()) {
      takeBackDroppedOutput();
      // A passed deadline ends the transfer as Completed with TimedOut, keeping the partial count.
      end(Phase::Completed, IoError::TimedOut);
    } else {
      push();
    }
    if (transfer_.phase != Phase::Running) {
      changed_.notify_all();
      continue;
    }
    // If poll reported room but push moved nothing, the thread rests kSpuriousReadyRest before
    // polling again.
    const bool refusedRoom = roomReported && transfer_.sent == before;
    const auto deadline = transfer_.deadline;
    // The lock is released during poll so start, progress and cancel never wait on the device.
    lock.unlock();
    if (refusedRoom) std::this_thread::sleep_for(kSpuriousReadyRest);
    roomReported = awaitRoom(deadline);
    lock.lock();
  }
}

bool BackgroundWriter::movable() const {
  return transfer_.phase == Phase::Running && !interrupted();
}

bool BackgroundWriter::due() const {
  return transfer_.deadline && Clock::now() >= *transfer_.deadline;
}

// Writes as much of the transfer as the device takes now.
void BackgroundWriter::push() {
  while (transfer_.sent < transfer_.size) {
    const ssize_t n =
        ::write(fd_, transfer_.data + transfer_.sent, transfer_.size - transfer_.sent);
    if (n > 0) {
      transfer_.sent += static_cast<std::size_t>(n);
    } else if (n == 0 || errno == EAGAIN) {
      return;
    } else if (errno != EINTR) {
      return end(Phase::Failed, writeErrorFrom(errno));
    }
  }
  end(Phase::Completed, IoError::None);
}

void BackgroundWriter::end(Phase phase, IoError error) {
  transfer_.phase = phase;
  transfer_.error = error;
  transfer_.data = nullptr;
}

void BackgroundWriter::takeBackDroppedOutput() {
  if (!terminal_) return;
  const std::size_t dropped = dropQueuedOutput(fd_);
  // The subtraction is clamped at zero, so sent cannot wrap if more is reported dropped than was
  // counted.
  transfer_.sent -= std::min(dropped, transfer_.sent);
}

// A thread that cannot be had ends the transfer with what went so far.
void BackgroundWriter::startThread() {
  try {
    if (wakeRead_ < 0) {
      int ends[2];
      // The pipe is non-blocking, so wakeThread never blocks on a full pipe and emptyWakePipe
      // stops once it is empty.
      if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return end(Phase::Failed, IoError::Other);
      wakeRead_ = ends[0];
      wakeWrite_ = ends[1];
    }
    if (!thread_.joinable()) thread_ = std::thread(&BackgroundWriter::run, this);
  } catch (const std::system_error&) {
    return end(Phase::Failed, IoError::Other);
  }
  // The notify and wake reach a thread already waiting from an earlier transfer.
  changed_.notify_all();
  wakeThread();
}

// True when the device reported room (or a condition that the next write will report).
bool BackgroundWriter::awaitRoom(std::optional<Clock::time_point> deadline) {
  pollfd watch[] = {{fd_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}, {interruptWakeFd(), POLLIN, 0}};
  const int timeoutMs = deadline ? pollTimeout(*deadline - Clock::now()) : -1;
  const int ready = ::poll(watch, 3, timeoutMs);
  // The wake bytes are drained so the next poll does not return at once.
  if (watch[1].revents != 0) emptyWakePipe();
  // Any revents on the device counts, including error or hang-up, since the next write will report
  // them.
  return ready > 0 && watch[0].revents != 0;
}

void BackgroundWriter::wakeThread() {
  const char byte = 1;
  // When the pipe is full the write fails, but the pipe stays readable, so the wake is not lost.
  if (wakeWrite_ >= 0) (void)!::write(wakeWrite_, &byte, 1);
}

void BackgroundWriter::emptyWakePipe() {
  char bytes[64];
  while (::read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace vorn::posix
