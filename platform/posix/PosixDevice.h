#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Device.h"

namespace vorn::posix {

// An open device file: a terminal (serial port, pseudo-terminal), a printer node, a FIFO or a
// capture file. Overlapped writes are non-blocking writes whose remainder is pushed on whenever
// the caller waits or asks for progress. Closes the descriptor when destroyed.
class PosixDevice final : public platform::Device {
 public:
  // Takes over `fd`. `terminal`: the descriptor is a terminal that this object has locked.
  PosixDevice(int fd, std::string path, bool terminal);
  ~PosixDevice() override;
  PosixDevice(const PosixDevice&) = delete;
  PosixDevice& operator=(const PosixDevice&) = delete;

  platform::SyncWriteResult write(platform::Bytes bytes) override;

  platform::WriteStart startWrite(platform::Bytes bytes) override;
  bool waitForWrite(std::chrono::milliseconds timeout) override;
  platform::WriteProgress writeProgress() override;
  // Drops the unsent rest and, on a terminal, the output the driver still holds. The transfer
  // then reports Failed (IoError::Other) with the bytes that went out before.
  void cancelWrite() override;

  bool getSerialSettings(platform::SerialSettings& settings) override;
  bool setSerialSettings(const platform::SerialSettings& settings) override;
  bool getTimeouts(platform::SerialTimeouts& timeouts) override;
  bool setTimeouts(const platform::SerialTimeouts& timeouts) override;
  bool setEventMask(std::uint32_t mask) override;
  bool getModemStatus(std::uint32_t& status) override;

 private:
  enum class Phase { Idle, Running, Completed, Failed };
  struct Transfer {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t sent = 0;
    Phase phase = Phase::Idle;
    platform::IoError error = platform::IoError::None;
  };

  // Writes as much of the outstanding transfer as the device takes now.
  void pushTransfer();
  void failTransfer(platform::IoError error);
  bool waitUntilWritable(std::chrono::milliseconds timeout);

  int fd_;
  std::string path_;
  bool terminal_;
  Transfer transfer_;
  platform::SerialTimeouts timeouts_{};
  std::uint32_t eventMask_ = 0;
};

}  // namespace vorn::posix
