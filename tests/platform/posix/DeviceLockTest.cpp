// Only one writer at a time on any device the port opens, whatever its kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/FarEnd.h"

namespace vorn::posix {
namespace {

using platform::IoError;
using test::DeviceKind;
using test::FarEnd;

// Two short byte sequences that differ, so what arrives shows which write it came from.
const std::vector<std::uint8_t> kFirst = {0x1B, '@', 0x0A};
const std::vector<std::uint8_t> kSecond = {'~', 'H', 0x0D};

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs for every device kind. farEnd_ is declared before platform_ so its port variable is already
// set when the platform reads its layout, since members are built in declaration order.
class DeviceLock : public testing::TestWithParam<DeviceKind> {
 protected:
  // Returns the device and passes the open's error out through the parameter, so a test can check
  // both.
  std::unique_ptr<platform::Device> open(IoError& error) {
    auto opened = platform_.open(farEnd_.port());
    error = opened.error;
    return std::move(opened.device);
  }

  FarEnd farEnd_{GetParam()};
  PosixPlatform platform_;
};

TEST_P(DeviceLock, SecondOpenIsBusyAndWritesNothingUntilTheFirstCloses) {
  IoError error = IoError::Other;
  auto first = open(error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(error, IoError::None);

  // A second open while the first is held must fail as Busy and put nothing on the far end.
  EXPECT_EQ(open(error), nullptr);
  EXPECT_EQ(error, IoError::Busy);
  EXPECT_TRUE(farEnd_.arrived().empty());

  first->startWrite(kFirst);
  EXPECT_EQ(farEnd_.arrived(), kFirst);
  // Dropping the first device closes it and frees the device for the next open.
  first.reset();
  auto second = open(error);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(error, IoError::None);
  second->startWrite(kSecond);
  // A capture file keeps the first write, so it holds both. The FIFO and pseudo-terminal far ends
  // already gave up kFirst at the earlier arrived() call and now show only kSecond.
  const auto expected = GetParam() == DeviceKind::CaptureFile ? concat(kFirst, kSecond) : kSecond;
  EXPECT_EQ(farEnd_.arrived(), expected);
}

// Another program holds the device: the open is refused before it changes anything, terminal
// settings included.
TEST_P(DeviceLock, DeviceThatAnotherProgramLockedIsLeftUntouched) {
  // Stands in for the other program: it opens the same path without blocking and takes an
  // exclusive flock on it.
  const int other = ::open(farEnd_.path().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  termios before{};
  const bool terminal = tcgetattr(other, &before) == 0;
  if (terminal) {  // a line in canonical mode, which a refused open must not make raw
    before.c_lflag |= ICANON;
    ASSERT_EQ(tcsetattr(other, TCSANOW, &before), 0);
  }

  IoError error = IoError::None;
  EXPECT_EQ(open(error), nullptr);
  EXPECT_EQ(error, IoError::Busy);
  EXPECT_TRUE(farEnd_.arrived().empty());
  if (terminal) {
    termios after{};
    ASSERT_EQ(tcgetattr(other, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);  // still not raw
    EXPECT_NE(after.c_lflag & ICANON, 0u);
  }

  ::close(other);
  // Closing the other descriptor releases its lock, so the same open now succeeds.
  auto device = open(error);
  EXPECT_NE(device, nullptr);
  EXPECT_EQ(error, IoError::None);
}

// The name generator gives each instance a readable suffix such as CaptureFile, Fifo or Pty.
INSTANTIATE_TEST_SUITE_P(EveryKind, DeviceLock,
                         testing::Values(DeviceKind::CaptureFile, DeviceKind::Fifo,
                                         DeviceKind::Pty),
                         [](const testing::TestParamInfo<DeviceKind>& kind) {
                           return test::nameOf(kind.param);
                         });

}  // namespace
}  // namespace vorn::posix
