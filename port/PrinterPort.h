#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/QuestionBox.h"
#include "port/PortState.h"
#include "port/WaitWatcher.h"

namespace vorn::port {

// How the port is driven, told by its own last open: a path that turned out to be a terminal is
// Serial.
enum class PortKind { None, Parallel, Serial, Usb };

// The one object through which every operation talks to the printer: open a port, write, close.
// Failures show only in the results; nothing escapes.
class PrinterPort {
 public:
  // `questions` asks the operator whether to keep waiting when the printer stalls or holds CTS
  // low; `state` is the session's port state, which every port of the session shares.
  PrinterPort(platform::Platform& platform, platform::QuestionBox& questions, PortState& state);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Usb opens the maker's first printer that discovery finds (or the one the PortId names).
  bool Open(const platform::PortId& port);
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

  // The port the last open tried (a Usb one names its printer unless none was found); nothing
  // before the first open, or when the port's configuration forbade the open.
  const std::optional<platform::PortId>& tried() const { return tried_; }
  // Why the last open was not even tried (configurationProblem); empty otherwise.
  const std::string& configurationProblem() const { return configurationProblem_; }
  // The device the tried port stands for here.
  std::string devicePath() const;
  // Who is told while the port waits (WaitWatcher.h); nobody when null.
  void watchWaits(WaitWatcher* watcher) { watcher_ = watcher; }
  // How long one wait of the supervised write lasts (10 s); a wait cycle is twice that.
  void setWriteTimeout(std::chrono::milliseconds timeout) { writeTimeout_ = timeout; }

  PortKind kind() const { return kind_; }
  // When the serial driver refused the settings of the last open: the device's words on which
  // did not take, and the settings asked for ("\nBaudRate = 115200, ByteSize = 8, ...\n"); empty
  // otherwise. The port is used all the same; a front end may tell it.
  const std::string& serialSettingsRefused() const { return serialSettingsRefused_; }

  bool isOpen() const { return device_ != nullptr; }
  std::int32_t usbInterfaceCount() const { return usbInterfaceCount_; }
  // Cause of the last failed open or write, for messages and the terminal.
  platform::IoError lastError() const { return lastError_; }

 private:
  bool OpenDevice(const platform::PortId& port);
  bool SetupSerial(std::uint32_t baudRate);
  bool WaitForCts();
  std::int32_t WriteSupervised(const std::uint8_t* data, std::int32_t length);
  std::int32_t WatchPendingWrite(std::int32_t length);
  bool PauseWhileRunning(platform::WriteProgress& progress);
  bool WaitForWriteWatched(std::chrono::milliseconds timeout);
  void SleepWatched(std::chrono::milliseconds duration, std::uint32_t confirmed);
  platform::Delivery DrainWatched(std::chrono::milliseconds timeout);
  void TellWaiting(std::uint32_t confirmed);
  std::int32_t Finished(const platform::WriteProgress& progress, std::int32_t length);
  std::int32_t GiveUp(platform::IoError cause);
  platform::Delivery GaveUpDelivery(platform::Delivery delivery, platform::IoError cause);

  platform::Platform& platform_;
  platform::QuestionBox& questions_;
  WaitWatcher* watcher_ = nullptr;
  std::int64_t writeStartedMs_ = 0;
  PortState& state_;
  std::unique_ptr<platform::Device> device_;  // the handle; empty means closed
  std::chrono::milliseconds writeTimeout_{10000};
  PortKind kind_ = PortKind::None;
  std::optional<platform::PortId> tried_;
  std::string configurationProblem_;
  std::int32_t usbInterfaceCount_ = 1;
  platform::IoError lastError_ = platform::IoError::None;
  std::string serialSettingsRefused_;
};

}  // namespace vorn::port
