// Eight printers at once against one alone: a fake sysfs tree lists the maker's printers, each
// node a FIFO whose reader takes 1.2 MB/s (a full-speed USB printer), and `vorn firmware IMAGE
// --all-usb` sends a 4 MiB image to all of them, then, in the same run, to a tree with one. The
// ratio of the two times is what programming a bench of eight costs over one. Last, the processor
// time an idle `vorn watch` takes while nothing is plugged in.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vorn::test::TempDir;

constexpr std::size_t kImageSize = std::size_t{4} << 20;
constexpr double kBytesPerSecond = 1.2e6;
constexpr int kRounds = 3;

// The far end of one FIFO, taking at most kBytesPerSecond from the first byte on, until the
// writer closes.
class PacedReader {
 public:
  explicit PacedReader(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~PacedReader() {
    thread_.join();
    ::close(fd_);
  }
  std::size_t received() const { return received_; }

 private:
  void run() {
    std::vector<char> buffer(16384);
    if (!vorn::test::bytesArrive(fd_)) return;
    const auto start = Clock::now();
    for (;;) {
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      const auto allowed = static_cast<std::size_t>(seconds * kBytesPerSecond) + buffer.size();
      if (received_ + buffer.size() > allowed) {
        std::this_thread::sleep_for(2ms);
        continue;
      }
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n > 0) {
        received_ += static_cast<std::size_t>(n);
      } else if (n == 0) {
        return;  // the writer closed
      } else if (!vorn::test::bytesArrive(fd_, 5000ms)) {
        return;
      }
    }
  }

  int fd_;
  std::size_t received_ = 0;
  std::thread thread_;
};

// A tree of `count` printers of the maker; each run reads them afresh.
class Bench {
 public:
  explicit Bench(int count) : tree_(sys_.path()) {
    for (int i = 0; i < count; ++i) {
      const std::string node = "lp" + std::to_string(i);
      mkfifo((dev_ / node).c_str(), 0600);
      tree_.addDevice(node, "1-" + std::to_string(i + 1), "1958", "0001",
                      ("BENCH" + std::to_string(i)).c_str());
      nodes_.push_back(dev_ / node);
    }
  }

  // Seconds of one `vorn firmware --all-usb`, from its start until it exits.
  double sendSeconds(const std::string& image) {
    std::vector<std::unique_ptr<PacedReader>> readers;
    for (const auto& node : nodes_)
      readers.push_back(
          std::make_unique<PacedReader>(::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)));
    const auto start = Clock::now();
    vorn::test::ChildProcess vorn({VORN_EXE, "firmware", image, "--all-usb", "--quiet"},
                                  environment(), work_.path().string());
    const int code = vorn.wait(std::chrono::seconds(120));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (code != 0) std::fprintf(stderr, "vorn exited %d: %s\n", code, vorn.err().c_str());
    return seconds;
  }

  vorn::test::Environment environment() const {
    return {{"VORN_SYSFS_ROOT", sys_.path().string()}, {"VORN_USB_DEV_DIR", dev_.path().string()}};
  }
  const TempDir& work() const { return work_; }

 private:
  TempDir sys_;
  TempDir dev_;
  TempDir work_;
  vorn::test::SysfsTree tree_;
  std::vector<std::string> nodes_;
};

// User and system time of a process, in seconds, from /proc.
double processorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 1; i <= 13; ++i) stat >> field;
  long user = 0;
  long system = 0;
  stat >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double idleWatchShare(const std::string& image) {
  Bench empty(0);
  vorn::test::ChildProcess watch({VORN_EXE, "watch", "firmware", image}, empty.environment(),
                                 empty.work().path().string());
  std::this_thread::sleep_for(1s);  // started
  const double before = processorSeconds(watch.pid());
  constexpr double kIdleSeconds = 10.0;
  std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
  const double after = processorSeconds(watch.pid());
  watch.signal(SIGINT);
  watch.wait();
  return (after - before) / kIdleSeconds;
}

}  // namespace

int main() {
  TempDir folder;
  const std::string image = vorn::test::randomFile(folder, "image.bin", kImageSize);
  Bench eight(8);
  Bench one(1);
  double bestEight = 1e9;
  double bestOne = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    const double all = eight.sendSeconds(image);
    const double alone = one.sendSeconds(image);
    std::printf("round %d: 8 printers %.2f s, 1 printer %.2f s, ratio %.3f\n", round + 1, all,
                alone, all / alone);
    bestEight = std::min(bestEight, all);
    bestOne = std::min(bestOne, alone);
  }
  std::printf("best: 8 printers %.2f s, 1 printer %.2f s, ratio %.3f (target at most 1.15)\n",
              bestEight, bestOne, bestEight / bestOne);
  std::printf("idle watch: %.3f%% of a core\n", 100.0 * idleWatchShare(image));
  return 0;
}
