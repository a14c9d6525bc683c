#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/posix/BackgroundWriter.h"
#include "platform/posix/DeliveryCheck.h"
#include "platform/posix/DeviceLock.h"
#include "platform/posix/SavedLine.h"

namespace vorn::posix {

// An open device file: a terminal (serial port, pseudo-terminal), a printer node, a FIFO or a
// capture file, locked against other writers by its opener. Overlapped writes go out in the
// background (BackgroundWriter). Unlocks and closes the descriptor when destroyed.
//
// Once the program is asked to stop (Interrupts.h), writes no longer wait: a synchronous write
// that the signal cuts short, or one started afterwards, fails with IoError::Interrupted and the
// bytes that went before it. The signal reaches a synchronous write blocked in the kernel only
// when it lands on the writing thread.
class PosixDevice final : public platform::Device {
 public:
  // Takes over `fd`, which its opener has locked. `terminal`: the descriptor is a terminal that
  // this process holds exclusively; `lineFound`, its settings before the opener changed them, are
  // put back at the close.
  PosixDevice(int fd, std::string path, bool terminal, std::optional<termios> lineFound);
  ~PosixDevice() override = default;
  PosixDevice(const PosixDevice&) = delete;
  PosixDevice& operator=(const PosixDevice&) = delete;

  bool isSerialLine() const override { return terminal_; }

  // On a terminal whose write time-outs were set, a transfer of n bytes completes, at the latest,
  // multiplier * n + constant milliseconds after it started, with what went out by then
  // (IoError::TimedOut when that is not all).
  platform::WriteStart startWrite(platform::Bytes bytes) override;
  bool waitForWrite(std::chrono::milliseconds timeout) override;
  platform::WriteProgress writeProgress() override;
  // Drops the unsent rest and, on a terminal, the output the driver still holds. The transfer
  // then reports Failed (IoError::Other) with the bytes that went out before.
  platform::WriteProgress cancelWrite() override;
  // How the far end's share is told depends on what it is (DeliveryCheck.h).
  platform::Delivery drain(std::chrono::milliseconds timeout) override;

  bool getSerialSettings(platform::SerialSettings& settings) override;
  bool setSerialSettings(const platform::SerialSettings& settings) override;
  std::string serialSettingsNotTaken() const override { return serialNotTaken_; }
  // Kept per handle. The write time-outs bound overlapped transfers (see startWrite).
  bool getTimeouts(platform::SerialTimeouts& timeouts) override;
  bool setTimeouts(const platform::SerialTimeouts& timeouts) override;
  bool setEventMask(std::uint32_t mask) override;
  bool getModemStatus(std::uint32_t& status) override;

 private:
  std::optional<std::chrono::milliseconds> writeTimeLimit(std::size_t size) const;

  LockedFd handle_;
  const int fd_;
  const bool terminal_;
  const FarEndKind farEnd_;
  SavedLine savedLine_;
  std::string path_;
  std::string serialNotTaken_;
  platform::SerialTimeouts timeouts_{};
  std::uint32_t eventMask_ = 0;
  BackgroundWriter writer_;  // declared last: its thread ends before the descriptor closes
};

}  // namespace vorn::posix
