#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "port/PortState.h"

namespace vorn::port {

inline constexpr int kUsbPortCode = 300;
inline constexpr int kLptPortCode = 0;
// What an open of the USB port tried when no printer was found.
inline constexpr const char* kNoUsbPrinterName = "USB";

// What a port is, told by the name its own last open tried.
enum class PortKind { None, Parallel, Serial, Usb };

// The one object through which every operation talks to the printer: open by port code, write,
// close. Failures show only in the results; nothing escapes.
class PrinterPort {
 public:
  // `state` is the session's port state, which every port of the session shares.
  PrinterPort(platform::Platform& platform, PortState& state);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // 300 the USB printer, 0 LPT1, n >= 1 the serial port COMn. Codes below 0 fail.
  bool Open(int portCode);
  // LPT1: the success flag of the write. Other ports: the bytes transferred, or 0.
  std::int32_t Write(const std::uint8_t* data, std::int32_t length);
  void WriteByte(std::uint8_t value);
  // One write of all the bytes; returns how many of them the device confirmed as sent.
  std::int32_t Send(platform::Bytes bytes);
  // Waits until the far end has taken everything written, or went away; a far end that takes
  // nothing for a wait cycle is a stall, asked about as for a write. Waiting: the operator (or a
  // signal) stopped the wait, the cause in lastError(). Lost: the cause in lastError().
  platform::Delivery Drain();
  // What the far end has left right now, without waiting (after a write failed).
  platform::Delivery DeliveryNow();
  void Close();

  // The device name the last open tried ("LPT1", "\\.\COM3", a USB interface path, "USB" when no
  // printer was found), empty when no port was named; and the device it stands for here.
  const std::string& triedName() const { return triedName_; }
  std::string devicePath() const;
  // How long one wait of the supervised write lasts (10 s); a wait cycle is twice that.
  void setWriteTimeout(std::chrono::milliseconds timeout) { writeTimeout_ = timeout; }

  PortKind kind() const { return kind_; }

  bool isOpen() const { return device_ != nullptr; }
  std::int32_t usbInterfaceCount() const { return usbInterfaceCount_; }
  // Cause of the last failed open or write, for messages and the terminal.
  platform::IoError lastError() const { return lastError_; }

 private:
  bool OpenByName(const std::string& name);
  bool SetupSerial(std::uint32_t baudRate);
  bool WaitForCts();
  std::int32_t WriteSupervised(const std::uint8_t* data, std::int32_t length);
  std::int32_t WatchPendingWrite(std::int32_t length);
  bool PauseWhileRunning(platform::WriteProgress& progress);
  std::int32_t Finished(const platform::WriteProgress& progress, std::int32_t length);
  std::int32_t GiveUp(platform::IoError cause);
  platform::Delivery GaveUpDelivery(platform::Delivery delivery, platform::IoError cause);

  platform::Platform& platform_;
  PortState& state_;
  std::unique_ptr<platform::Device> device_;  // the handle; empty means closed
  std::chrono::milliseconds writeTimeout_{10000};
  PortKind kind_ = PortKind::None;
  std::string triedName_;
  std::int32_t usbInterfaceCount_ = 1;
  platform::IoError lastError_ = platform::IoError::None;
};

}  // namespace vorn::port
