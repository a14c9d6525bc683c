#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Device.h"

namespace vorn::posix {

// The overlapped transfer of one non-blocking descriptor. What the device does not take at once
// goes out from a thread of this object's own for as long as the transfer is pending, whether or
// not the caller waits or asks meanwhile.
//
// A transfer ends
//   Completed                  the device took every byte
//   Completed short, TimedOut  its time limit passed first; the rest is not sent
//   Failed                     a write failed (with its cause), or the caller cancelled (Other)
// What a time-out or cancel throws away of a terminal's queued output is taken off the count, so
// that the count is what left (or will leave) the line.
//
// Once the program is asked to stop (Interrupts.h) a pending transfer sends nothing more and stays
// pending until cancelled; waiting for it returns at once, and no new transfer starts.
class BackgroundWriter {
 public:
  BackgroundWriter(int fd, bool terminal);
  // Cancels what is pending and ends the thread; the descriptor stays open.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Writes what the device takes now; the rest is pending. `timeLimit`: the transfer completes
  // short once that much time has passed since this call.
  platform::WriteStart start(platform::Bytes bytes,
                             std::optional<std::chrono::milliseconds> timeLimit);
  // True when the transfer has ended (or none was started).
  bool wait(std::chrono::milliseconds timeout);
  platform::WriteProgress progress();
  // Returns with the transfer ended; no byte of the caller's buffer is written after that.
  void cancel();

 private:
  using Clock = std::chrono::steady_clock;
  enum class Phase { Idle, Running, Completed, Failed };
  struct Transfer {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t sent = 0;
    Phase phase = Phase::Idle;
    platform::IoError error = platform::IoError::None;
    std::optional<Clock::time_point> deadline;
  };

  void run();
  bool movable() const;
  bool due() const;
  void push();
  void end(Phase phase, platform::IoError error);
  void takeBackDroppedOutput();
  void startThread();
  bool awaitRoom(std::optional<Clock::time_point> deadline);
  void wakeThread();
  void emptyWakePipe();

  const int fd_;
  const bool terminal_;
  int wakeRead_ = -1;  // wakes the thread from its poll: a cancel, a new transfer, the end
  int wakeWrite_ = -1;
  // Guards everything below. The thread holds it while it writes, so a cancel that got it knows
  // that no write of the caller's buffer is in progress or will follow.
  std::mutex mutex_;
  std::condition_variable changed_;
  Transfer transfer_;
  bool quitting_ = false;
  std::thread thread_;
};

}  // namespace vorn::posix
