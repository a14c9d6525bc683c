#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace vorn::test {

// The far end of a FIFO, pipe or pseudo-terminal, drained into a buffer on a thread of its own
// from the start, so that a writer never waits on a full kernel buffer unless the test wants it
// to. A slow printer takes at most `chunk` bytes per read and rests `pause` between reads.
class ReaderThread {
 public:
  struct Pace {
    std::size_t chunk = 65536;
    std::chrono::milliseconds pause{0};
  };

  explicit ReaderThread(int fd) : ReaderThread(fd, Pace{}) {}
  ReaderThread(int fd, Pace pace) : fd_(fd), pace_(pace), thread_([this] { run(); }) {}
  ~ReaderThread() { stop(); }
  ReaderThread(const ReaderThread&) = delete;
  ReaderThread& operator=(const ReaderThread&) = delete;

  std::vector<std::uint8_t> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

  // Waits until `count` bytes came or nothing more came for `quiet`; returns what came.
  std::vector<std::uint8_t> awaitBytes(std::size_t count, std::chrono::milliseconds quiet) const {
    std::size_t before = received().size();
    auto lastChange = std::chrono::steady_clock::now();
    for (;;) {
      const std::size_t now = received().size();
      if (now >= count) return received();
      if (now != before) {
        before = now;
        lastChange = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - lastChange > quiet) {
        return received();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Waits until nothing came for `quiet`; returns what came.
  std::vector<std::uint8_t> awaitQuiet(std::chrono::milliseconds quiet) const {
    return awaitBytes(std::numeric_limits<std::size_t>::max(), quiet);
  }

  // Ends the thread once nothing more is ready to read; returns everything read.
  std::vector<std::uint8_t> stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    return received();
  }

 private:
  void run() {
    std::vector<std::uint8_t> buffer(pace_.chunk);
    for (;;) {
      pollfd watch{fd_, POLLIN, 0};
      const bool ready = ::poll(&watch, 1, 10) > 0 && (watch.revents & POLLIN) != 0;
      if (!ready) {
        if (stopping_) return;
        // A FIFO without a writer for the moment polls as hung up at once.
        if (watch.revents != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n > 0) {
        std::lock_guard lock(mutex_);
        received_.insert(received_.end(), buffer.begin(), buffer.begin() + n);
      } else if (n == 0 || errno != EAGAIN) {
        if (stopping_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      std::this_thread::sleep_for(pace_.pause);
    }
  }

  int fd_;
  Pace pace_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> received_;
  std::thread thread_;
};

}  // namespace vorn::test
