// Capture files and FIFOs standing in for a printer port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::posix {
namespace {

using platform::IoError;
using platform::WriteProgress;
using platform::WriteStart;
using test::fileBytes;
using test::ScopedEnv;
using test::TempDir;

// Line feeds, carriage returns, zero and 0xFF must all arrive as they were sent.
const std::vector<std::uint8_t> kPayload = {0x1B, '@', 0x0A, 0x0D, 0x0A, 0x00, 0xFF, 0x0A};

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CaptureFile : public testing::Test {
 protected:
  void writeThroughPort(platform::Device& device) {
    auto start = device.startWrite(kPayload);
    EXPECT_EQ(start.state, WriteStart::State::Completed);
    EXPECT_EQ(start.transferred, kPayload.size());
    auto progress = device.writeProgress();
    EXPECT_EQ(progress.state, WriteProgress::State::Completed);
    EXPECT_EQ(progress.transferred, kPayload.size());
  }

  TempDir dir_;
  std::string capture_ = dir_ / "lpt1.prn";
  ScopedEnv lpt1_{"VORN_LPT1", capture_};
  PosixPlatform platform_;
};

TEST_F(CaptureFile, ReceivesExactBytesAppendedAfterWhatItHeld) {
  test::writeFile(capture_, "old");
  for (int download = 0; download < 2; ++download) {
    auto opened = platform_.open(platform::PortId::parallel());
    ASSERT_NE(opened.device, nullptr);
    EXPECT_EQ(opened.error, IoError::None);
    writeThroughPort(*opened.device);
  }
  EXPECT_EQ(fileBytes(capture_), concat(concat({'o', 'l', 'd'}, kPayload), kPayload));
}

// A port's device that is missing is never made; a target named by its path is made empty when
// missing (it then opens), and fails with the same cause otherwise.
TEST(OpenDevice, FailsWithItsCauseAndOnlyAPathTargetIsMade) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  mkfifo((dir / "fifo").c_str(), 0600);
  struct Case {
    std::string lpt1;
    IoError expected;
    IoError expectedByPath;
  };
  const std::vector<Case> cases = {
      {dir / "absent", IoError::NotFound, IoError::None},
      {dir / "no-such-folder/lp0", IoError::NotFound, IoError::NotFound},
      {dir / "folder", IoError::IsFolder, IoError::IsFolder},
      {dir / "fifo", IoError::NoReader, IoError::NoReader},  // nobody reads it
      {dir / std::string(5000, 'x'), IoError::NameTooLong, IoError::NameTooLong},
  };
  for (const auto& c : cases) {
    ScopedEnv lpt1("VORN_LPT1", c.lpt1);
    const auto opened = PosixPlatform().open(platform::PortId::parallel());
    EXPECT_EQ(opened.device, nullptr) << c.lpt1;
    EXPECT_EQ(opened.error, c.expected) << c.lpt1;
    EXPECT_FALSE(c.expected == IoError::NotFound && std::filesystem::exists(c.lpt1)) << c.lpt1;
    // The same path named directly.
    const auto named = PosixPlatform().open(platform::PortId::path(c.lpt1));
    EXPECT_EQ(named.device == nullptr, c.expectedByPath != IoError::None) << c.lpt1;
    EXPECT_EQ(named.error, c.expectedByPath) << c.lpt1;
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "absent"), 0u);

  // USB before discovery chose a printer names no device.
  const auto usb = PosixPlatform().open(platform::PortId::usb());
  EXPECT_EQ(usb.device, nullptr);
  EXPECT_EQ(usb.error, IoError::NotFound);
}

TEST(OpenDevice, NonSerialDeviceRefusesSerialCallsButReportsCtsRaised) {
  TempDir dir;
  ScopedEnv lpt1("VORN_LPT1", dir / "capture");
  test::writeFile(dir / "capture", "");
  PosixPlatform platform;
  auto device = platform.open(platform::PortId::parallel()).device;
  ASSERT_NE(device, nullptr);
  platform::SerialSettings settings{};
  platform::SerialTimeouts timeouts{};
  EXPECT_FALSE(device->getSerialSettings(settings));
  EXPECT_FALSE(device->setSerialSettings(settings));
  EXPECT_FALSE(device->getTimeouts(timeouts));
  EXPECT_FALSE(device->setTimeouts(timeouts));
  EXPECT_FALSE(device->setEventMask(0x25E));
  std::uint32_t status = 0;
  EXPECT_TRUE(device->getModemStatus(status));
  EXPECT_EQ(status, platform::kModemCtsOn);
}

TEST(FifoDevice, AWriteLargerThanThePipeDeliversEverythingToTheReader) {
  TempDir dir;
  std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ScopedEnv lpt1("VORN_LPT1", fifo);
  PosixPlatform platform;
  auto device = platform.open(platform::PortId::parallel()).device;
  ASSERT_NE(device, nullptr);

  // More than the pipe holds, so the write has to wait for the reader.
  std::vector<std::uint8_t> data(256 * 1024);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  test::ReaderThread printer(reader);
  const auto start = device->startWrite(data);
  EXPECT_NE(start.state, WriteStart::State::Failed);
  while (!device->waitForWrite(std::chrono::seconds(1))) {
  }
  const auto ended = device->writeProgress();
  device.reset();
  const auto received = printer.stop();
  ::close(reader);
  EXPECT_EQ(ended.state, WriteProgress::State::Completed);
  EXPECT_EQ(ended.transferred, data.size());
  EXPECT_EQ(received, data);
}

// The reader of a FIFO (a capture tool, a printer spooler) goes away mid-download: the write
// reports the loss and the program lives on.
TEST(FifoDeviceDeathTest, ReaderThatWentAwayIsAWriteErrorNotSigpipe) {
  TempDir dir;
  std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        ScopedEnv lpt1("VORN_LPT1", fifo);
        PosixPlatform platform;
        int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        auto device = platform.open(platform::PortId::parallel()).device;
        ::close(reader);
        auto start = device->startWrite(kPayload);
        bool reported = start.state == WriteStart::State::Failed && start.error == IoError::Gone;
        std::exit(reported ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vorn::posix
