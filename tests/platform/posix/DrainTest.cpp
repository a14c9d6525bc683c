// Waiting for a device's output queue to empty never hangs on a device that cannot tell it: a
// pseudo-terminal or FIFO nobody reads, or a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/FarEnd.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using platform::OpenMode;
using test::DeviceKind;
using test::FarEnd;
using Clock = std::chrono::steady_clock;

TEST(Drain, DeviceWithoutATellingQueueReportsNoneAtOnce) {
  const std::vector<std::uint8_t> unread(1000, 0x0D);
  for (DeviceKind kind : {DeviceKind::CaptureFile, DeviceKind::Fifo, DeviceKind::Pty}) {
    SCOPED_TRACE(test::nameOf(kind));
    FarEnd farEnd(kind);
    PosixPlatform platform;
    auto device = platform.open(farEnd.portName(), OpenMode::Overlapped);
    ASSERT_NE(device, nullptr);
    device->startWrite(unread);
    const auto started = Clock::now();
    EXPECT_EQ(device->drain(5s), 0u);
    EXPECT_LT(Clock::now() - started, 500ms);
  }
}

}  // namespace
}  // namespace vorn::posix
