#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Device.h"

namespace vorn::win32 {

// A handle from CreateFile. Overlapped writes go through one event of the device's own; a disk
// file is appended to (the overlapped offset follows its end). The serial calls reach the COM
// driver; on other handles they fail, as they do on Windows.
class Win32Device : public platform::Device {
 public:
  // Takes the handle, opened with FILE_FLAG_OVERLAPPED.
  explicit Win32Device(HANDLE handle);
  ~Win32Device() override;
  Win32Device(const Win32Device&) = delete;
  Win32Device& operator=(const Win32Device&) = delete;

  bool isSerialLine() const override { return serialLine_; }
  platform::WriteStart startWrite(platform::Bytes bytes) override;
  bool waitForWrite(std::chrono::milliseconds timeout) override;
  // GetOverlappedResult tells no count while the write is pending: 0 until it has ended.
  platform::WriteProgress writeProgress() override;
  // CancelIo, then the count GetOverlappedResult gives once the cancel is done.
  platform::WriteProgress cancelWrite() override;
  // A COM port's output queue (ClearCommError); other devices have none.
  platform::Delivery drain(std::chrono::milliseconds timeout) override;

  bool getSerialSettings(platform::SerialSettings& settings) override;
  bool setSerialSettings(const platform::SerialSettings& settings) override;
  bool getTimeouts(platform::SerialTimeouts& timeouts) override;
  bool setTimeouts(const platform::SerialTimeouts& timeouts) override;
  bool setEventMask(std::uint32_t mask) override;
  bool getModemStatus(std::uint32_t& status) override;

 private:
  platform::WriteProgress ended(bool ok, DWORD transferred, DWORD error);
  platform::WriteProgress waitUntilEnded();
  void prepareOverlapped();

  HANDLE handle_;
  bool diskFile_;
  bool serialLine_;
  std::uint64_t offset_ = 0;  // where the next write of a disk file goes: its end
  HANDLE event_ = nullptr;
  OVERLAPPED pending_{};
  bool running_ = false;
  platform::WriteProgress last_{platform::WriteProgress::State::Completed, 0,
                                platform::IoError::None};
};

}  // namespace vorn::win32
