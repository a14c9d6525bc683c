// A pseudo-terminal standing in for a serial port (COM3) or the parallel port.
#include <gtest/gtest.h>
#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/support/Pty.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/ScopedEnv.h"

namespace vorn::posix {
namespace {

using namespace std::chrono_literals;
using platform::IoError;
using platform::WriteProgress;
using platform::WriteStart;
using test::Pty;
using test::ScopedEnv;

constexpr const char* kCom3 = "\\\\.\\COM3";

// The struct starts value-initialised, so every field not set here stays zero. The line is set to
// 115200 baud, 8 data bits, no parity, one stop bit, CTS output flow, RTS handshake and DTR
// enabled.
platform::SerialSettings printerLine() {
  platform::SerialSettings settings{};
  settings.baudRate = 115200;
  settings.byteSize = 8;
  settings.parity = platform::kNoParity;
  settings.stopBits = platform::kOneStopBit;
  settings.outxCtsFlow = true;
  settings.rtsControl = platform::kRtsControlHandshake;
  settings.dtrControl = platform::kDtrControlEnable;
  return settings;
}

// Byte i is i % 251, so i = 251 gives 0 again; the period does not divide the 64 KiB transfers,
// which keeps a shifted block from matching.
std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i % 251);
  return data;
}

// pty_ is declared first, so com3_ can point VORN_COM3 at its slave before platform_ exists. The
// variable is therefore in place whether it is read at construction or at open, and it is restored
// when the fixture is destroyed.
class SerialPty : public testing::Test {
 protected:
  // The error is copied out before the device is moved from the result. Passing null skips it, and
  // when it is passed it is overwritten on every call, success included.
  std::unique_ptr<platform::Device> openCom3(IoError* error = nullptr) {
    auto opened = platform_.open(platform::PortId::serial(3));
    if (error != nullptr) *error = opened.error;
    return std::move(opened.device);
  }

  Pty pty_;
  ScopedEnv com3_{"VORN_COM3", pty_.slavePath()};
  PosixPlatform platform_;
};

// The test starts from the settings the device reports and changes only the printer-line fields
// plus both XON/XOFF flags. Every other field goes back exactly as read.
TEST_F(SerialPty, PrinterLineSettingsTakeAndReadBack) {
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  platform::SerialSettings settings{};
  ASSERT_TRUE(device->getSerialSettings(settings));
  auto wanted = printerLine();
  settings.baudRate = wanted.baudRate;
  settings.byteSize = wanted.byteSize;
  settings.parity = wanted.parity;
  settings.stopBits = wanted.stopBits;
  settings.outX = settings.inX = false;
  settings.outxCtsFlow = wanted.outxCtsFlow;
  settings.rtsControl = wanted.rtsControl;
  settings.dtrControl = wanted.dtrControl;
  EXPECT_TRUE(device->setSerialSettings(settings));

  // The master reports the line discipline settings of its slave.
  termios line{};
  // tcgetattr on the master reads the termios the device wrote through the slave.
  ASSERT_EQ(tcgetattr(pty_.master(), &line), 0);
  EXPECT_EQ(cfgetospeed(&line), B115200);
  EXPECT_EQ(cfgetispeed(&line), B115200);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_NE(line.c_cflag & CRTSCTS, 0u);
  // CLOCAL and CREAD must both be set.
  EXPECT_EQ(line.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  // Raw mode must hold: no output post-processing, no software flow control, no CR translation on
  // input, and no canonical mode, echo or signal keys.
  EXPECT_EQ(line.c_oflag & OPOST, 0u);
  EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);

  // A second get must map the termios back into the same fields that were set.
  platform::SerialSettings readBack{};
  ASSERT_TRUE(device->getSerialSettings(readBack));
  EXPECT_EQ(readBack.baudRate, 115200u);
  EXPECT_EQ(readBack.byteSize, 8);
  EXPECT_EQ(readBack.parity, platform::kNoParity);
  EXPECT_EQ(readBack.stopBits, platform::kOneStopBit);
  EXPECT_TRUE(readBack.outxCtsFlow);
  EXPECT_FALSE(readBack.outX);
  EXPECT_FALSE(readBack.inX);
}

// The line is first set to 115200. The odd request has a baud rate with no termios constant and a
// stop-bit value that the existing comment calls one and a half. It must be refused, the message
// must name the slave path and both fields, and the speed must still read 115200.
TEST_F(SerialPty, SettingsWithoutLineEquivalentAreReportedAndLeaveTheLineAlone) {
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(device->setSerialSettings(printerLine()));
  auto odd = printerLine();
  odd.baudRate = 12345;
  odd.stopBits = 1;  // one and a half
  EXPECT_FALSE(device->setSerialSettings(odd));
  const std::string said = device->serialSettingsNotTaken();
  EXPECT_NE(said.find(pty_.slavePath()), std::string::npos) << said;
  EXPECT_NE(said.find("baud rate"), std::string::npos) << said;
  EXPECT_NE(said.find("stop bits"), std::string::npos) << said;
  termios line{};
  ASSERT_EQ(tcgetattr(pty_.master(), &line), 0);
  EXPECT_EQ(cfgetospeed(&line), B115200);
}

// The five timeout fields are given in order; the read back checks that the last two land in
// writeTotalMultiplier (100) and writeTotalConstant (200). A pty has no modem lines, yet the
// status must report kModemCtsOn, so CTS flow control never holds the writer back.
TEST_F(SerialPty, SerialStateIsKeptAndCtsCountsAsRaisedWithoutModemLines) {
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  platform::SerialTimeouts timeouts{200, 100, 200, 100, 200};
  EXPECT_TRUE(device->setTimeouts(timeouts));
  platform::SerialTimeouts readBack{};
  EXPECT_TRUE(device->getTimeouts(readBack));
  EXPECT_EQ(readBack.writeTotalMultiplier, 100u);
  EXPECT_EQ(readBack.writeTotalConstant, 200u);
  EXPECT_TRUE(device->setEventMask(0x25E));
  std::uint32_t status = 0;
  EXPECT_TRUE(device->getModemStatus(status));
  EXPECT_EQ(status & platform::kModemCtsOn, platform::kModemCtsOn);
}

// A line feed must stay one byte whether or not anyone set the line up: the parallel port gets
// no serial settings at all.
TEST_F(SerialPty, LineFeedsGoOutUntranslatedWhateverTheLineSetUp) {
  // The bytes hold bare LF and CR. Any translation would add or drop bytes, and the final 50 ms
  // read would then find something or the exact-size reads would not match.
  const std::vector<std::uint8_t> bytes = {'A', 0x0A, 0x0D, 'B', 0x0A};
  {
    // This device is opened by path and never given serial settings. Its block closes it before
    // openCom3, because a second open of the same line is Busy.
    auto device = platform_.open(platform::PortId::path(pty_.slavePath())).device;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->startWrite(bytes).state, WriteStart::State::Completed);
    EXPECT_EQ(pty_.read(bytes.size()), bytes);
  }
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->startWrite(bytes).state, WriteStart::State::Completed);
  EXPECT_EQ(pty_.read(bytes.size()), bytes);
  EXPECT_TRUE(pty_.read(1, 50ms).empty());
}

// The port is exclusive: a second open fails with Busy while the first is held. Once first is
// reset, a new open succeeds and openCom3 sets the error back to None.
TEST_F(SerialPty, SecondOpenIsBusyUntilTheFirstCloses) {
  auto first = openCom3();
  ASSERT_NE(first, nullptr);
  IoError error = IoError::None;
  EXPECT_EQ(openCom3(&error), nullptr);
  EXPECT_EQ(error, IoError::Busy);
  first.reset();
  EXPECT_NE(openCom3(&error), nullptr);
  EXPECT_EQ(error, IoError::None);
}

// 64 KiB is more than the pty buffers, so the write stays pending. It must not finish within 20 ms
// while nobody reads, and its count may grow but must stay below the total.
TEST_F(SerialPty, OverlappedWriteWaitsForTheReaderAndCompletes) {
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  const auto data = pattern(64 * 1024);

  auto start = device->startWrite(data);
  ASSERT_EQ(start.state, WriteStart::State::Pending);
  EXPECT_GT(start.transferred, 1000u);  // a few KB fit before anyone reads
  EXPECT_LT(start.transferred, data.size());
  EXPECT_FALSE(device->waitForWrite(20ms));
  auto stalled = device->writeProgress();
  EXPECT_EQ(stalled.state, WriteProgress::State::Running);
  EXPECT_GE(stalled.transferred, start.transferred);
  EXPECT_LT(stalled.transferred, data.size());

  // Once a reader drains the master, the same write must run to Completed with all 64 KiB, in
  // order.
  test::ReaderThread printer(pty_.master());
  EXPECT_TRUE(device->waitForWrite(5000ms));
  const auto received = printer.awaitBytes(data.size(), 2000ms);
  auto done = device->writeProgress();
  EXPECT_EQ(done.state, WriteProgress::State::Completed);
  EXPECT_EQ(done.transferred, data.size());
  EXPECT_EQ(received, data);
}

// The cancel comes right after the start, so waitForWrite(0ms) must already return true: a
// cancelled write has ended and there is nothing to wait for.
TEST_F(SerialPty, CancelEndsAPendingWriteAndThePortStaysUsable) {
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  const auto data = pattern(64 * 1024);
  auto start = device->startWrite(data);
  ASSERT_EQ(start.state, WriteStart::State::Pending);

  device->cancelWrite();
  EXPECT_TRUE(device->waitForWrite(0ms));
  auto ended = device->writeProgress();
  EXPECT_EQ(ended.state, WriteProgress::State::Failed);
  // The line may take more between the start and the cancel; the count after the cancel is what
  // went, and nothing of the dropped rest follows later.
  EXPECT_GE(ended.transferred, start.transferred);
  // The read takes everything that arrives within 100 ms. Its size must equal the reported count,
  // so nothing beyond the count was sent and nothing of the dropped rest follows.
  auto leftOver = pty_.read(data.size(), 100ms);
  EXPECT_EQ(leftOver.size(), ended.transferred);

  const std::vector<std::uint8_t> next = {0x1B, 'I'};
  // A short write on the same device must then complete at once, which shows that the cancel left
  // the port usable.
  EXPECT_EQ(device->startWrite(next).state, WriteStart::State::Completed);
  EXPECT_EQ(pty_.read(next.size(), 200ms), next);
}

// Closing the master makes the slave go away under a pending write. The wait ends, the write fails
// with Gone and a count below the total, and a new write fails at once with Gone and zero bytes.
TEST_F(SerialPty, PortThatWentAwayIsAWriteErrorWithTheCountSoFar) {
  auto device = openCom3();
  ASSERT_NE(device, nullptr);
  const auto data = pattern(64 * 1024);
  auto start = device->startWrite(data);
  ASSERT_EQ(start.state, WriteStart::State::Pending);
  pty_.closeMaster();
  EXPECT_TRUE(device->waitForWrite(1000ms));
  auto ended = device->writeProgress();
  EXPECT_EQ(ended.state, WriteProgress::State::Failed);
  EXPECT_EQ(ended.error, IoError::Gone);
  EXPECT_GE(ended.transferred, start.transferred);
  EXPECT_LT(ended.transferred, data.size());

  auto again = device->startWrite(data);
  EXPECT_EQ(again.state, WriteStart::State::Failed);
  EXPECT_EQ(again.error, IoError::Gone);
  EXPECT_EQ(again.transferred, 0u);
}

}  // namespace
}  // namespace vorn::posix
