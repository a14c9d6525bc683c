// Serial write time-outs on a pseudo-terminal: a transfer ends, at the latest, at its time-out,
// with what went out by then; nothing of the rest follows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/FarEnd.h"
#include "tests/support/ReaderThread.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using platform::IoError;
using platform::SerialTimeouts;
using platform::WriteProgress;
using platform::WriteStart;
using test::DeviceKind;
using test::FarEnd;
using test::ReaderThread;
using Clock = std::chrono::steady_clock;

// 256 KiB is far more than a pty buffers, so without a reader the transfer can only end through a
// time-out.
constexpr std::size_t kTransferSize = 256 * 1024;

// wait bounds the waitForWrite call. ends says whether the transfer must finish within it,
// earliestEnd is the least time it may take, and whole says whether every byte must go.
struct TimeoutCase {
  const char* name;
  SerialTimeouts timeouts;
  bool printerReads;
  std::chrono::milliseconds wait;
  bool ends;
  std::chrono::milliseconds earliestEnd;
  bool whole;
};

TEST(WriteTimeout, TransferOnATerminalEndsAtItsTimeOutWithWhatWent) {
  // The last two timeout fields are the write multiplier and constant. The first case bounds the
  // write at 300 ms with no reader. The second gives a reader 5000 ms. The third sets both write
  // fields to zero, so nothing bounds the write and a 600 ms wait finds it still Running.
  const std::vector<TimeoutCase> cases = {
      {"nobody reads: short at the constant", {0, 0, 0, 0, 300}, false, 3s, true, 290ms, false},
      {"the printer keeps up: the whole transfer", {0, 0, 0, 0, 5000}, true, 3s, true, 0ms, true},
      {"time-outs of zero bound nothing", {200, 100, 200, 0, 0}, false, 600ms, false, 0ms, false},
  };
  const std::vector<std::uint8_t> data(kTransferSize, 0x5A);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FarEnd farEnd(DeviceKind::Pty);
    PosixPlatform platform;
    auto device = platform.open(farEnd.port()).device;
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->setTimeouts(c.timeouts));
    std::optional<ReaderThread> printer;
    // The reader exists only in the case where the printer keeps up.
    if (c.printerReads) printer.emplace(farEnd.readFd());

    const auto started = Clock::now();
    ASSERT_EQ(device->startWrite(data).state, WriteStart::State::Pending);
    EXPECT_EQ(device->waitForWrite(c.wait), c.ends);
    const auto took = Clock::now() - started;
    const auto ended = device->writeProgress();
    if (!c.ends) {
      EXPECT_EQ(ended.state, WriteProgress::State::Running);
      continue;
    }
    EXPECT_GE(took, c.earliestEnd);
    // A write cut off by its time-out still reports Completed. Only the error (TimedOut) and a
    // short count tell it apart from a whole transfer.
    EXPECT_EQ(ended.state, WriteProgress::State::Completed);
    EXPECT_EQ(ended.transferred == data.size(), c.whole) << ended.transferred;
    EXPECT_EQ(ended.error, c.whole ? IoError::None : IoError::TimedOut);
    if (!c.printerReads) {
      // What arrives within 300 ms must equal the count, so no part of the untransferred rest
      // follows.
      EXPECT_EQ(farEnd.arrived(300ms).size(), ended.transferred);  // nothing of the rest later
    }
  }
}

}  // namespace
}  // namespace vorn::posix
