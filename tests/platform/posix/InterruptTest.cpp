// SIGINT, SIGTERM and SIGHUP as a request to stop: kept, waking every wait, never leaving a port
// locked. Each case runs in a child process, where the handlers stay.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/InChild.h"
#include "tests/support/Pty.h"
#include "tests/support/ScopedEnv.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using platform::IoError;
using platform::WriteProgress;
using platform::WriteStart;
using test::ChildChecks;
using test::Pty;
using test::ScopedEnv;
using Clock = std::chrono::steady_clock;

constexpr const char* kCom3 = "\\\\.\\COM3";
// More than a pseudo-terminal nobody reads can take, so a write of this size stays pending.
constexpr std::size_t kMoreThanAPtyHolds = 256 * 1024;

// Elapsed time of action on the steady clock, truncated to whole milliseconds.
std::chrono::milliseconds timed(const std::function<void()>& action) {
  const auto start = Clock::now();
  action();
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

std::string after(std::chrono::milliseconds took) {
  return " (after " + std::to_string(took.count()) + " ms)";
}

// A zero timeout makes poll only look without blocking. It returns 1 when fd has any event,
// hang-up or error included, not only data.
bool readable(int fd) {
  pollfd watch{fd, POLLIN, 0};
  return ::poll(&watch, 1, 0) == 1;
}

// Sends `signal` to this process after `delay`, as a shell or service manager would.
class DelayedSignal {
 public:
  // The thread signals the whole process, so the handler may run on any thread. The destructor's
  // join makes leaving the enclosing block wait until the signal has been sent.
  DelayedSignal(int signal, std::chrono::milliseconds delay)
      : thread_([=] {
          std::this_thread::sleep_for(delay);
          ::kill(::getpid(), signal);
        }) {}
  ~DelayedSignal() { thread_.join(); }
  DelayedSignal(const DelayedSignal&) = delete;
  DelayedSignal& operator=(const DelayedSignal&) = delete;

 private:
  std::thread thread_;
};

// Byte i is i % 253: byte 253 is 0 and byte 256 is 3. The bytes the printer got can therefore be
// compared position by position with the start of data.
std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i % 253);
  return data;
}

// COM3 on a pseudo-terminal nobody reads, with signals caught and a write too large for it
// pending.
struct PendingOnPty {
  // Interrupts are caught before the port opens. startWrite must report Pending because the pty
  // cannot take kMoreThanAPtyHolds at once.
  explicit PendingOnPty(ChildChecks& checks) {
    platform.catchInterrupts();
    device = platform.open(platform::PortId::serial(3)).device;
    checks.expect(device->startWrite(data).state == WriteStart::State::Pending, "pending");
  }

  // pty is declared first, so its slave path exists before com3 points VORN_COM3 at it and before
  // platform is built. data is set up before the constructor body hands it to startWrite.
  Pty pty;
  ScopedEnv com3{"VORN_COM3", pty.slavePath()};
  PosixPlatform platform;
  std::unique_ptr<platform::Device> device;
  std::vector<std::uint8_t> data = pattern(kMoreThanAPtyHolds);
};

// Every test runs once for each of SIGINT, SIGTERM and SIGHUP.
class PosixInterrupts : public testing::TestWithParam<int> {};

TEST_P(PosixInterrupts, SignalIsKeptWakesASleepAndTheFrontEndsDescriptor) {
  const int signal = GetParam();
  test::expectInChild([signal](ChildChecks& checks) {
    PosixPlatform platform;
    checks.expect(platform.interruptSignal() == 0 && platform.interruptFd() == -1,
                  "nothing caught before asking");
    platform.catchInterrupts();
    const int notifier = platform.interruptFd();
    checks.expect(notifier >= 0 && !readable(notifier), "a quiet descriptor before the signal");

    std::chrono::milliseconds slept{};
    {
      DelayedSignal stop(signal, 100ms);
      // The 10 s sleep must end soon after the signal sent at 100 ms. The 80 ms lower bound shows
      // it did not end before the signal.
      slept = timed([&] { platform.sleep(10s); });
    }
    checks.expect(slept >= 80ms && slept < 2s, "the sleep ended with the signal" + after(slept));
    checks.expect(platform.interruptSignal() == signal, "the signal is kept");
    checks.expect(readable(notifier), "the front end's descriptor is readable");
    char bytes[16];
    // Reading drains the descriptor, so a front end polling it is not woken again by the same
    // signal. The kept signal is unaffected.
    checks.expect(::read(notifier, bytes, sizeof bytes) > 0 && !readable(notifier),
                  "the front end may read it empty");

    ::raise(signal == SIGINT ? SIGTERM : SIGINT);
    // A different stop signal was raised just before this check, but interruptSignal still reports
    // the first one, and every later sleep returns at once.
    checks.expect(platform.interruptSignal() == signal, "the first signal stays the one kept");
    const auto later = timed([&] { platform.sleep(10s); });
    checks.expect(later < 100ms, "later sleeps return at once" + after(later));
  });
}

// The printer stops reading and the operator presses Ctrl-C: the wait ends at once, the transfer
// sends nothing more until it is cancelled, and its count is what the printer got.
TEST_P(PosixInterrupts, PendingWriteWaitsNoLongerAndSendsNothingMore) {
  const int signal = GetParam();
  test::expectInChild([signal](ChildChecks& checks) {
    PendingOnPty pending(checks);
    Pty& pty = pending.pty;
    auto& device = pending.device;
    const auto& data = pending.data;

    bool ended = true;
    std::chrono::milliseconds waited{};
    {
      DelayedSignal stop(signal, 100ms);
      waited = timed([&] { ended = device->waitForWrite(10s); });
    }
    checks.expect(!ended && waited < 2s, "the wait returned with the signal" + after(waited));
    const auto held = device->writeProgress();
    checks.expect(held.state == WriteProgress::State::Running, "pending until cancelled");

    const auto received = pty.read(data.size(), 300ms);  // room again: the transfer must not use it
    // This reading is taken after the pty was drained. Matching held shows the transfer did not
    // use the new room, and received must equal exactly the first held.transferred bytes of data.
    const auto still = device->writeProgress();
    checks.expect(
        still.state == WriteProgress::State::Running && still.transferred == held.transferred,
        "nothing more sent after the signal");
    checks.expect(
        received == std::vector<std::uint8_t>(data.begin(), data.begin() + held.transferred),
        "the printer got exactly the count: " + std::to_string(received.size()) + " of " +
            std::to_string(held.transferred));
    checks.expect(timed([&] { device->waitForWrite(10s); }) < 100ms, "later waits return at once");

    // Cancelling moves the write to Failed with its count unchanged. startWrite then refuses with
    // IoError::Interrupted and zero bytes, because the stop request persists.
    device->cancelWrite();
    const auto cancelled = device->writeProgress();
    checks.expect(cancelled.state == WriteProgress::State::Failed &&
                      cancelled.transferred == held.transferred,
                  "cancelled with the same count");
    const auto next = device->startWrite(data);
    checks.expect(next.state == WriteStart::State::Failed && next.error == IoError::Interrupted &&
                      next.transferred == 0,
                  "no new transfer starts");
  });
}

// Interrupted in the middle of a transfer and closed: the port is free again at once, for this
// program and for one without the privilege to pass a terminal's exclusive mode.
TEST_P(PosixInterrupts, PortClosedAfterTheSignalIsLeftUnlocked) {
  const int signal = GetParam();
  test::expectInChild([signal](ChildChecks& checks) {
    PendingOnPty pending(checks);
    Pty& pty = pending.pty;
    auto& device = pending.device;
    PosixPlatform& platform = pending.platform;

    // A second descriptor on the same slave, opened non-blocking and not as controlling terminal,
    // plays another program checking the port.
    const int other = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // True only when the ioctl succeeds and reports exclusive mode on.
    auto exclusive = [&] {
      int on = -1;
      return ::ioctl(other, TIOCGEXCL, &on) == 0 && on != 0;
    };
    // While the port is open, the platform holds both the terminal's exclusive mode and an flock
    // on it, so a non-blocking exclusive flock from other fails.
    checks.expect(exclusive() && flock(other, LOCK_EX | LOCK_NB) != 0, "held while open");

    ::kill(::getpid(), signal);
    // The signal was sent before this wait, so the wait returns at once, and the device is then
    // destroyed with its write still pending.
    device->waitForWrite(10s);
    // Destruction must not wait for the pending write to drain.
    const auto closing = timed([&] { device.reset(); });
    checks.expect(closing < 1s, "closed at once" + after(closing));
    checks.expect(!exclusive(), "the terminal's exclusive mode is off");
    checks.expect(flock(other, LOCK_EX | LOCK_NB) == 0, "the lock is free");
    ::close(other);

    // Reopening through the same platform, whose stop request is still set, must succeed: an
    // interruption refuses new writes but not opening the port.
    const auto reopened = platform.open(platform::PortId::serial(3));
    checks.expect(reopened.device != nullptr && reopened.error == IoError::None,
                  "the port opens again");
  });
}

// sigabbrev_np, a GNU extension, gives each signal's short name, such as INT, to name its cases.
INSTANTIATE_TEST_SUITE_P(StopSignals, PosixInterrupts, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace vorn::posix
