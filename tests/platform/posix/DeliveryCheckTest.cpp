// The end of a transfer on real devices: done only once the far end has taken what was written,
// and when it went away first, what it left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/FarEnd.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using platform::Delivery;
using platform::IoError;
using test::DeviceKind;
using Clock = std::chrono::steady_clock;

const std::vector<std::uint8_t> kWritten(1000, 0x5A);

struct Opened {
  test::FarEnd farEnd;
  PosixPlatform platform;
  std::unique_ptr<platform::Device> device;

  explicit Opened(DeviceKind kind) : farEnd(kind) {
    device = platform.open(farEnd.port()).device;
    if (!device) return;
    device->startWrite(kWritten);
    device->waitForWrite(5s);
  }
};

void expectDelivery(const Delivery& got, Delivery::State state, std::uint32_t unread, bool known,
                    IoError error) {
  EXPECT_EQ(got.state, state);
  EXPECT_EQ(got.unread, unread);
  EXPECT_EQ(got.unreadKnown, known);
  EXPECT_EQ(got.error, error);
}

// Closes the reader while keeping its number taken, for the owner's own close.
void goAway(int reader) {
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::dup2(nothing, reader);
  ::close(nothing);
}

// A far end that takes everything: the check returns as soon as it has.
TEST(DeliveryCheck, FarEndThatTakesEverythingIsDelivered) {
  for (DeviceKind kind : {DeviceKind::CaptureFile, DeviceKind::Fifo, DeviceKind::Pty}) {
    SCOPED_TRACE(test::nameOf(kind));
    Opened opened(kind);
    ASSERT_NE(opened.device, nullptr);
    EXPECT_EQ(opened.farEnd.arrived(200ms).size(), kWritten.size());
    const auto started = Clock::now();
    expectDelivery(opened.device->drain(5s), Delivery::State::Taken, 0, true, IoError::None);
    EXPECT_LT(Clock::now() - started, 1s);
  }
}

// A FIFO reader that has not read everything yet is waited for, up to the time given.
TEST(DeliveryCheck, FifoWithUnreadBytesIsWaitingAfterTheTimeGiven) {
  Opened opened(DeviceKind::Fifo);
  ASSERT_NE(opened.device, nullptr);
  const auto started = Clock::now();
  expectDelivery(opened.device->drain(300ms), Delivery::State::Waiting, 1000, true, IoError::None);
  EXPECT_GE(Clock::now() - started, 300ms);
}

// The far end goes away before it took everything: the FIFO tells what its reader left, a
// pseudo-terminal cannot, a deleted capture file took nothing that can be found.
TEST(DeliveryCheck, FarEndThatWentAwayIsLost) {
  {
    SCOPED_TRACE("FIFO");
    Opened opened(DeviceKind::Fifo);
    std::uint8_t taken[400];
    ASSERT_EQ(::read(opened.farEnd.readFd(), taken, sizeof taken), 400);
    goAway(opened.farEnd.readFd());
    expectDelivery(opened.device->drain(5s), Delivery::State::Lost, 600, true, IoError::Gone);
  }
  {
    SCOPED_TRACE("pseudo-terminal");
    test::Pty pty;
    test::ScopedEnv com3("VORN_COM3", pty.slavePath());
    PosixPlatform platform;
    auto device = platform.open(platform::PortId::serial(3)).device;
    ASSERT_NE(device, nullptr);
    device->startWrite(kWritten);
    device->waitForWrite(5s);
    pty.closeMaster();
    expectDelivery(device->drain(5s), Delivery::State::Lost, 0, false, IoError::Gone);
  }
  {
    SCOPED_TRACE("deleted capture file");
    Opened opened(DeviceKind::CaptureFile);
    ASSERT_EQ(::unlink(opened.farEnd.path().c_str()), 0);
    expectDelivery(opened.device->drain(5s), Delivery::State::Lost, 0, false, IoError::Gone);
  }
}

// A download leaves the line as it found it: echo, canonical input and its speed come back.
TEST(DeliveryCheck, LineSettingsAreRestoredAtTheClose) {
  test::Pty pty;
  test::ScopedEnv com3("VORN_COM3", pty.slavePath());
  const int slave = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(slave, 0);
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  before.c_lflag |= ECHO | ICANON;
  cfsetspeed(&before, B9600);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &before), 0);
  {
    PosixPlatform platform;
    auto device = platform.open(platform::PortId::serial(3)).device;
    ASSERT_NE(device, nullptr);
    termios during{};
    ASSERT_EQ(tcgetattr(slave, &during), 0);
    EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
  }
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag & (ECHO | ICANON), tcflag_t{ECHO | ICANON});
  EXPECT_EQ(cfgetospeed(&after), speed_t{B9600});
  ::close(slave);
}

}  // namespace
}  // namespace vorn::posix
