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
using platform::OpenMode;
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

class CaptureFile : public testing::TestWithParam<OpenMode> {
 protected:
  void writeThroughPort(platform::Device& device) {
    if (GetParam() == OpenMode::Synchronous) {
      auto result = device.write(kPayload);
      EXPECT_TRUE(result.ok);
      EXPECT_EQ(result.transferred, kPayload.size());
    } else {
      auto start = device.startWrite(kPayload);
      EXPECT_EQ(start.state, WriteStart::State::Completed);
      EXPECT_EQ(start.transferred, kPayload.size());
      auto progress = device.writeProgress();
      EXPECT_EQ(progress.state, WriteProgress::State::Completed);
      EXPECT_EQ(progress.transferred, kPayload.size());
    }
  }

  TempDir dir_;
  std::string capture_ = dir_ / "lpt1.prn";
  ScopedEnv lpt1_{"VORN_LPT1", capture_};
  PosixPlatform platform_;
};

TEST_P(CaptureFile, ReceivesExactBytesAppendedAfterWhatItHeld) {
  test::writeFile(capture_, "old");
  for (int download = 0; download < 2; ++download) {
    IoError error = IoError::Other;
    auto device = platform_.open("LPT1", GetParam(), &error);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(error, IoError::None);
    writeThroughPort(*device);
  }
  EXPECT_EQ(fileBytes(capture_), concat(concat({'o', 'l', 'd'}, kPayload), kPayload));
}

INSTANTIATE_TEST_SUITE_P(BothModes, CaptureFile,
                         testing::Values(OpenMode::Synchronous, OpenMode::Overlapped),
                         [](const testing::TestParamInfo<OpenMode>& mode) {
                           return mode.param == OpenMode::Synchronous ? "Synchronous"
                                                                      : "Overlapped";
                         });

TEST(OpenDevice, FailsWithItsCauseAndCreatesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  mkfifo((dir / "fifo").c_str(), 0600);
  struct Case {
    std::string lpt1;
    IoError expected;
  };
  const std::vector<Case> cases = {
      {dir / "absent", IoError::NotFound},
      {dir / "no-such-folder/lp0", IoError::NotFound},
      {dir / "folder", IoError::IsFolder},
      {dir / "fifo", IoError::NotFound},  // nobody reads it
      {dir / std::string(5000, 'x'), IoError::NameTooLong},
  };
  PosixPlatform platform;
  for (const auto& c : cases) {
    ScopedEnv lpt1("VORN_LPT1", c.lpt1);
    for (OpenMode mode : {OpenMode::Synchronous, OpenMode::Overlapped}) {
      IoError error = IoError::None;
      EXPECT_EQ(platform.open("LPT1", mode, &error), nullptr) << c.lpt1;
      EXPECT_EQ(error, c.expected) << c.lpt1;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "absent"));

  IoError error = IoError::None;
  EXPECT_EQ(platform.open("LPT7", OpenMode::Synchronous, &error), nullptr);
  EXPECT_EQ(error, IoError::NotFound);
}

TEST(OpenDevice, NonSerialDeviceRefusesSerialCallsButReportsCtsRaised) {
  TempDir dir;
  ScopedEnv lpt1("VORN_LPT1", dir / "capture");
  test::writeFile(dir / "capture", "");
  PosixPlatform platform;
  auto device = platform.open("LPT1", OpenMode::Synchronous);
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

TEST(FifoDevice, SynchronousWriteDeliversEverythingToTheReader) {
  TempDir dir;
  std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ScopedEnv lpt1("VORN_LPT1", fifo);
  PosixPlatform platform;
  auto device = platform.open("LPT1", OpenMode::Synchronous);
  ASSERT_NE(device, nullptr);

  // More than the pipe holds, so the write has to wait for the reader.
  std::vector<std::uint8_t> data(256 * 1024);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  test::ReaderThread printer(reader);
  auto result = device->write(data);
  device.reset();
  const auto received = printer.stop();
  ::close(reader);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.transferred, data.size());
  EXPECT_EQ(received, data);
}

// The reader of a FIFO (a capture tool, a printer spooler) goes away mid-download: the write
// reports the loss and the program lives on, in either mode.
TEST(FifoDeviceDeathTest, ReaderThatWentAwayIsAWriteErrorNotSigpipe) {
  TempDir dir;
  std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        ScopedEnv lpt1("VORN_LPT1", fifo);
        PosixPlatform platform;
        auto writeAfterReaderLeft = [&](OpenMode mode) {
          int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          auto device = platform.open("LPT1", mode);
          ::close(reader);
          if (mode == OpenMode::Synchronous) return device->write(kPayload).error;
          auto start = device->startWrite(kPayload);
          return start.state == WriteStart::State::Failed ? start.error : IoError::None;
        };
        bool reported = writeAfterReaderLeft(OpenMode::Synchronous) == IoError::Gone &&
                        writeAfterReaderLeft(OpenMode::Overlapped) == IoError::Gone;
        std::exit(reported ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vorn::posix
