// A full disk or a file that may grow no more is told as such, not as a device error.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/platform/posix/InChild.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::posix {
namespace {

using platform::IoError;
using platform::WriteStart;
using test::ScopedEnv;

const std::vector<std::uint8_t> kPacket(512, 0xA5);

// /dev/full takes nothing and says the device is full.
TEST(NoSpace, FullDeviceFailsTheWriteWithNoSpace) {
  ScopedEnv lpt1("VORN_LPT1", "/dev/full");
  PosixPlatform platform;
  auto device = platform.open(platform::PortId::parallel()).device;
  ASSERT_NE(device, nullptr);
  const auto start = device->startWrite(kPacket);
  EXPECT_EQ(start.state, WriteStart::State::Failed);
  EXPECT_EQ(start.transferred, 0u);
  EXPECT_EQ(start.error, IoError::NoSpace);
}

// A capture file that reaches the largest size this process may write: what fitted is counted.
TEST(NoSpace, CaptureFileAtItsSizeLimitCountsWhatFitted) {
  test::TempDir dir;
  const std::string capture = dir / "lpt1.prn";
  test::writeFile(capture, "");
  test::expectInChild([&](test::ChildChecks& checks) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write is to fail, not to end the process
    const rlimit limit{1000, 1000};
    checks.expect(setrlimit(RLIMIT_FSIZE, &limit) == 0, "file size limit set");
    ScopedEnv lpt1("VORN_LPT1", capture);
    PosixPlatform platform;
    auto device = platform.open(platform::PortId::parallel()).device;
    const std::vector<std::uint8_t> large(3000, 0x0D);
    const auto first = device->startWrite(large);
    device->waitForWrite(std::chrono::seconds(10));
    const auto ended = first.state == WriteStart::State::Pending
                           ? device->writeProgress()
                           : platform::WriteProgress{platform::WriteProgress::State::Failed,
                                                     first.transferred, first.error};
    checks.expect(ended.state == platform::WriteProgress::State::Failed &&
                      ended.transferred == 1000 && ended.error == IoError::NoSpace,
                  "first write: " + std::to_string(ended.transferred) + " bytes, error " +
                      std::string(platform::describe(ended.error)));
    device.reset();
    device = platform.open(platform::PortId::parallel()).device;
    const auto start = device->startWrite(kPacket);
    checks.expect(start.state == WriteStart::State::Failed && start.transferred == 0 &&
                      start.error == IoError::NoSpace,
                  "next write: " + std::string(platform::describe(start.error)));
  });
  EXPECT_EQ(test::fileBytes(capture).size(), 1000u);
}

}  // namespace
}  // namespace vorn::posix
