// A pending transfer keeps moving while the caller does something else (sleeps, asks the operator)
// and counts exactly what went.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/FarEnd.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/WireStreams.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using platform::WriteProgress;
using platform::WriteStart;
using test::DeviceKind;
using test::FarEnd;
using test::ReaderThread;

// Several times what a FIFO or a pseudo-terminal holds.
constexpr std::size_t kTransferSize = 256 * 1024;

// Byte i is (i * 7) % 251, so the pattern repeats only every 251 bytes and a lost, doubled or
// shifted block shows up as a mismatch. For example, i = 36 gives 252 % 251 = 1.
std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>((i * 7) % 251);
  return data;
}

// Members are built in declaration order, so the far end exists before the platform and SetUp
// opens its port. They are destroyed in reverse, so device_ closes before platform_ and farEnd_ go
// away.
class PendingWrite : public testing::TestWithParam<DeviceKind> {
 protected:
  void SetUp() override {
    // A fatal assert in SetUp skips the test body, so no test runs against a null device_.
    device_ = platform_.open(farEnd_.port()).device;
    ASSERT_NE(device_, nullptr);
  }

  FarEnd farEnd_{GetParam()};
  PosixPlatform platform_;
  std::unique_ptr<platform::Device> device_;
  const std::vector<std::uint8_t> data_ = pattern(kTransferSize);
};

TEST_P(PendingWrite, KeepsMovingWhileTheCallerOnlySleeps) {
  // The reader starts before startWrite, so the far end is read from the first byte on. The 256
  // KiB must still not fit at once, or startWrite would not report Pending.
  ReaderThread printer(farEnd_.readFd(), {1024, 1ms});
  const auto start = device_->startWrite(data_);
  ASSERT_EQ(start.state, WriteStart::State::Pending);

  // No wait and no look at the progress meanwhile.
  EXPECT_EQ(printer.awaitBytes(data_.size(), 10s), data_);
  // Progress is read only after every byte has arrived, so it must already say Completed with the
  // full count, although nothing waited on the device.
  const auto done = device_->writeProgress();
  EXPECT_EQ(done.state, WriteProgress::State::Completed);
  EXPECT_EQ(done.transferred, data_.size());
}

// The 100 ms sleep lets the background transfer move past its start count before the cancel. The
// count must land strictly between that start count and the total, and the bytes the reader
// collects until 300 ms of quiet must be exactly that many leading bytes of data_.
TEST_P(PendingWrite, CancelledTransferCountsExactlyWhatThePrinterGets) {
  ReaderThread printer(farEnd_.readFd(), {512, 2ms});
  const auto start = device_->startWrite(data_);
  ASSERT_EQ(start.state, WriteStart::State::Pending);
  std::this_thread::sleep_for(100ms);

  device_->cancelWrite();
  const auto cancelled = device_->writeProgress();
  EXPECT_EQ(cancelled.state, WriteProgress::State::Failed);
  EXPECT_GT(cancelled.transferred, start.transferred);  // it moved in the background
  EXPECT_LT(cancelled.transferred, data_.size());
  EXPECT_EQ(printer.awaitQuiet(300ms), test::firstBytes(data_, cancelled.transferred));
}

// Each test runs once on a FIFO and once on a pseudo-terminal, and nameOf gives the instance its
// suffix.
INSTANTIATE_TEST_SUITE_P(FifoAndPty, PendingWrite,
                         testing::Values(DeviceKind::Fifo, DeviceKind::Pty),
                         [](const testing::TestParamInfo<DeviceKind>& kind) {
                           return test::nameOf(kind.param);
                         });

}  // namespace
}  // namespace vorn::posix
