#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vorn::posix::test {

// The far end of a FIFO or pseudo-terminal that takes at most `chunk` bytes per read and rests
// `pause` between reads, as a slow printer would, until destroyed.
class SlowReader {
 public:
  SlowReader(int fd, std::size_t chunk, std::chrono::milliseconds pause)
      : fd_(fd), chunk_(chunk), pause_(pause), thread_([this] { run(); }) {}
  ~SlowReader() {
    stop_ = true;
    thread_.join();
  }
  SlowReader(const SlowReader&) = delete;
  SlowReader& operator=(const SlowReader&) = delete;

  std::vector<std::uint8_t> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

  // Waits until `count` bytes came or `limit` passed; returns what came.
  std::vector<std::uint8_t> awaitBytes(std::size_t count, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (received().size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return received();
  }

  // Waits until nothing came for `quiet`; returns what came.
  std::vector<std::uint8_t> awaitQuiet(std::chrono::milliseconds quiet) const {
    std::size_t before = received().size();
    for (;;) {
      std::this_thread::sleep_for(quiet);
      const std::size_t now = received().size();
      if (now == before) return received();
      before = now;
    }
  }

 private:
  void run() {
    std::vector<std::uint8_t> buffer(chunk_);
    while (!stop_) {
      pollfd watch{fd_, POLLIN, 0};
      if (::poll(&watch, 1, 10) <= 0) continue;
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n > 0) {
        std::lock_guard lock(mutex_);
        received_.insert(received_.end(), buffer.begin(), buffer.begin() + n);
      } else if (n == 0 || (watch.revents & (POLLHUP | POLLERR)) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // no writer for the moment
      }
      std::this_thread::sleep_for(pause_);
    }
  }

  int fd_;
  std::size_t chunk_;
  std::chrono::milliseconds pause_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> received_;
  std::thread thread_;
};

}  // namespace vorn::posix::test
