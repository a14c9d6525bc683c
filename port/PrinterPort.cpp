#include "port/PrinterPort.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/SerialSettings.h"
#include "platform/registry/UsbPrinterWalk.h"
#include "port/PortState.h"

namespace vorn::port {

namespace {

using platform::IoError;
using std::chrono::milliseconds;

constexpr std::uint32_t kSerialEventMask = platform::kEvRxFlag | platform::kEvTxEmpty |
                                           platform::kEvCts | platform::kEvDsr |
                                           platform::kEvBreak | platform::kEvPErr;
// A serial write of n bytes ends, at the latest, after 100 * n + 200 ms.
constexpr platform::SerialTimeouts kSerialTimeouts{200, 100, 200, 100, 200};
// Between two looks at CTS; keeps the wait from spinning a core.
constexpr milliseconds kCtsPollPause{5};
constexpr int kPausesPerWaitCycle = 10;
// How often a watcher hears from a wait: often enough for a window to repaint and answer.
constexpr milliseconds kWatchInterval{50};

constexpr const char* kRetryQuestion = "Retry again?";
constexpr const char* kRetryCaption = "Time-out";
constexpr const char* kStallQuestion = "Continue ? \r\n[Y] Continue \r\n[N] Stop";
constexpr const char* kStallCaption = "IO Error (ERROR_IO_PENDING)";

// A path counts as the parallel port until its device shows it is a terminal.
PortKind kindOf(const platform::PortId& port, const platform::Device* device = nullptr) {
  switch (port.kind()) {
    case platform::PortId::Kind::Usb:
      return PortKind::Usb;
    case platform::PortId::Kind::Parallel:
      return PortKind::Parallel;
    case platform::PortId::Kind::Serial:
      return PortKind::Serial;
    case platform::PortId::Kind::Path:
      break;
  }
  return device != nullptr && device->isSerialLine() ? PortKind::Serial : PortKind::Parallel;
}

}  // namespace

PrinterPort::PrinterPort(platform::Platform& platform, platform::QuestionBox& questions,
                         PortState& state)
    : platform_(platform), questions_(questions), state_(state) {}

PrinterPort::~PrinterPort() {
  Close();
}

bool PrinterPort::Open(const platform::PortId& port) {
  try {
    configurationProblem_.clear();
    if (auto problem = platform_.configurationProblem(port)) {
      tried_.reset();
      configurationProblem_ = std::move(*problem);
      lastError_ = IoError::NotFound;
      return false;
    }
    if (port.kind() != platform::PortId::Kind::Usb || !port.device().empty()) {
      return OpenDevice(port);
    }
    const platform::UsbPrinterList printers = platform_.usbPrinters();
    usbInterfaceCount_ = printers.interfaceCount;
    if (printers.makers.empty()) {
      tried_ = port;
      kind_ = PortKind::Usb;
      lastError_ = IoError::NotFound;
      return false;
    }
    return OpenDevice(platform::PortId::usbPrinter(printers.makers.front().device));
  } catch (...) {
    lastError_ = IoError::Other;
    return false;
  }
}

bool PrinterPort::OpenDevice(const platform::PortId& port) {
  state_.FirstWritePending = true;
  Close();
  state_.CurrentPortName = port.kind() == platform::PortId::Kind::Usb ? port.device() : port.name();
  tried_ = port;
  kind_ = kindOf(port);
  // Every kind is written overlapped, so that no write can block beyond one wait cycle.
  platform::OpenedDevice opened = platform_.open(port);
  if (!opened.device) {
    lastError_ = opened.error == IoError::None ? IoError::Other : opened.error;
    return false;
  }
  device_ = std::move(opened.device);
  kind_ = kindOf(port, device_.get());
  lastError_ = IoError::None;
  if (kind_ != PortKind::Serial) return true;

  // A driver that refuses keeps its own settings; the port is used all the same.
  SetupSerial(port.kind() == platform::PortId::Kind::Serial ? port.baudRate()
                                                            : platform::kSerialBaudRate);
  platform::SerialTimeouts timeouts;
  device_->getTimeouts(timeouts);
  timeouts = kSerialTimeouts;
  device_->setTimeouts(timeouts);
  device_->setEventMask(kSerialEventMask);
  if (!WaitForCts()) {
    if (lastError_ != IoError::Interrupted) lastError_ = IoError::CtsLow;
    return false;
  }
  return true;
}

bool PrinterPort::SetupSerial(std::uint32_t baudRate) {
  if (!device_) return false;
  platform::SerialSettings settings;
  device_->getSerialSettings(settings);
  settings.baudRate = baudRate;
  settings.byteSize = 8;
  settings.parity = platform::kNoParity;
  settings.stopBits = platform::kOneStopBit;
  settings.outX = false;
  settings.inX = false;
  settings.outxCtsFlow = true;
  settings.rtsControl = platform::kRtsControlHandshake;
  settings.dtrControl = platform::kDtrControlEnable;
  const bool applied = device_->setSerialSettings(settings);
  serialSettingsRefused_.clear();
  if (!applied) {
    char asked[96];
    std::snprintf(
        asked, sizeof asked, "\nBaudRate = %d, ByteSize = %d, Parity = %d, StopBits = %d\n",
        static_cast<int>(settings.baudRate), settings.byteSize, settings.parity, settings.stopBits);
    serialSettingsRefused_ = device_->serialSettingsNotTaken() + asked;
  }
  return applied;
}

bool PrinterPort::WaitForCts() {
  std::int64_t startMs = platform_.clockMs();
  writeStartedMs_ = startMs;
  for (;;) {
    std::uint32_t status = 0;
    if (!device_->getModemStatus(status)) status = 0;
    if (platform_.interruptSignal() != 0) {
      lastError_ = IoError::Interrupted;
      return false;
    }
    if ((platform_.clockMs() - startMs) / 1000 > 1) {
      const bool retry = questions_.askYesNo(kRetryQuestion, kRetryCaption);
      if (platform_.interruptSignal() != 0) {
        lastError_ = IoError::Interrupted;
        return false;
      }
      if (!retry) return false;
      startMs = platform_.clockMs();
    }
    if (status & platform::kModemCtsOn) return true;
    platform_.sleep(kCtsPollPause);
    TellWaiting(0);
  }
}

// A parallel port reports only success; every kind goes through the same watched write.
std::int32_t PrinterPort::Write(const std::uint8_t* data, std::int32_t length) {
  const std::int32_t sent =
      Send(platform::Bytes(data, static_cast<std::size_t>(std::max(length, 0))));
  if (kind_ != PortKind::Parallel) return sent;
  return sent == length && device_ ? 1 : 0;
}

void PrinterPort::WriteByte(std::uint8_t value) {
  Write(&value, 1);
}

std::int32_t PrinterPort::Send(platform::Bytes bytes) {
  try {
    const auto length = static_cast<std::int32_t>(bytes.size());
    return std::clamp(WriteSupervised(bytes.data(), length), 0, length);
  } catch (...) {
    lastError_ = IoError::Other;
    return 0;
  }
}

std::int32_t PrinterPort::WriteSupervised(const std::uint8_t* data, std::int32_t length) {
  if (!device_ || length <= 0) return 0;
  writeStartedMs_ = platform_.clockMs();
  const auto start = device_->startWrite(platform::Bytes(data, static_cast<std::size_t>(length)));
  if (start.state == platform::WriteStart::State::Failed) {
    lastError_ = start.error;
    return static_cast<std::int32_t>(start.transferred);  // what went before the failure went
  }
  if (start.state == platform::WriteStart::State::Completed) {
    return Finished({platform::WriteProgress::State::Completed, start.transferred}, length);
  }
  // From here on the device holds the caller's buffer: every way out ends the transfer first.
  try {
    return WatchPendingWrite(length);
  } catch (...) {
    try {
      device_->cancelWrite();
    } catch (...) {
    }
    lastError_ = IoError::Other;
    return 0;
  }
}

// One wait cycle: a wait for the transfer to end, then ten pauses; a cycle in which nothing moved
// is a stall. The first write after an open is given up at once, later ones ask the operator.
std::int32_t PrinterPort::WatchPendingWrite(std::int32_t length) {
  using Progress = platform::WriteProgress::State;
  for (;;) {
    WaitForWriteWatched(writeTimeout_);
    auto progress = device_->writeProgress();
    if (progress.state != Progress::Running) return Finished(progress, length);
    const std::uint32_t before = progress.transferred;
    if (!PauseWhileRunning(progress)) return GiveUp(IoError::Interrupted);
    if (progress.state != Progress::Running) return Finished(progress, length);
    if (progress.transferred > before) continue;
    if (state_.FirstWritePending) {
      const std::int32_t sent = GiveUp(IoError::Stalled);
      state_.FirstWritePending = true;
      return sent;
    }
    const bool keepWaiting = questions_.askYesNo(kStallQuestion, kStallCaption);
    if (platform_.interruptSignal() != 0) return GiveUp(IoError::Interrupted);
    if (keepWaiting) continue;
    return GiveUp(IoError::Stalled);
  }
}

// The ten pauses of a wait cycle; a transfer that ends meanwhile ends them. False when the
// program was asked to stop.
bool PrinterPort::PauseWhileRunning(platform::WriteProgress& progress) {
  for (int pause = 0; pause < kPausesPerWaitCycle; ++pause) {
    if (platform_.interruptSignal() != 0) return false;
    SleepWatched(writeTimeout_ / kPausesPerWaitCycle, progress.transferred);
    progress = device_->writeProgress();
    if (progress.state != platform::WriteProgress::State::Running) return true;
  }
  return platform_.interruptSignal() == 0;
}

// Without a watcher one wait; with one, slices of it with the watcher told after each.
bool PrinterPort::WaitForWriteWatched(milliseconds timeout) {
  if (watcher_ == nullptr) return device_->waitForWrite(timeout);
  const std::int64_t untilMs = platform_.clockMs() + timeout.count();
  for (;;) {
    const milliseconds left(untilMs - platform_.clockMs());
    if (device_->waitForWrite(std::clamp(left, milliseconds::zero(), kWatchInterval))) return true;
    TellWaiting(device_->writeProgress().transferred);
    if (platform_.interruptSignal() != 0 || platform_.clockMs() >= untilMs) return false;
  }
}

void PrinterPort::SleepWatched(milliseconds duration, std::uint32_t confirmed) {
  if (watcher_ == nullptr) {
    platform_.sleep(duration);
    return;
  }
  const std::int64_t untilMs = platform_.clockMs() + duration.count();
  while (platform_.interruptSignal() == 0) {
    const milliseconds left(untilMs - platform_.clockMs());
    if (left <= milliseconds::zero()) return;
    platform_.sleep(std::min(left, kWatchInterval));
    TellWaiting(confirmed);
  }
}

platform::Delivery PrinterPort::DrainWatched(milliseconds timeout) {
  if (watcher_ == nullptr) return device_->drain(timeout);
  const std::int64_t untilMs = platform_.clockMs() + timeout.count();
  for (;;) {
    const milliseconds left(untilMs - platform_.clockMs());
    const platform::Delivery delivery =
        device_->drain(std::clamp(left, milliseconds::zero(), kWatchInterval));
    if (delivery.state != platform::Delivery::State::Waiting) return delivery;
    if (platform_.interruptSignal() != 0 || platform_.clockMs() >= untilMs) return delivery;
    TellWaiting(0);
  }
}

void PrinterPort::TellWaiting(std::uint32_t confirmed) {
  if (watcher_ == nullptr) return;
  watcher_->waiting(confirmed, milliseconds(platform_.clockMs() - writeStartedMs_));
}

std::int32_t PrinterPort::Finished(const platform::WriteProgress& progress, std::int32_t length) {
  state_.FirstWritePending = false;
  const auto sent = static_cast<std::int32_t>(progress.transferred);
  if (progress.state == platform::WriteProgress::State::Failed) {
    lastError_ = progress.error;
  } else {
    lastError_ = sent < length ? IoError::TimedOut : IoError::None;
  }
  return sent;
}

// Cancels the outstanding write; what counts is what the device reports once the cancel is done.
std::int32_t PrinterPort::GiveUp(IoError cause) {
  const platform::WriteProgress progress = device_->cancelWrite();
  state_.FirstWritePending = false;
  lastError_ = cause;
  return static_cast<std::int32_t>(progress.transferred);
}

// One wait cycle for the far end to take the rest; a cycle in which it took nothing is a stall,
// asked about as for any write.
platform::Delivery PrinterPort::Drain() {
  using State = platform::Delivery::State;
  if (!device_) return {};
  try {
    std::optional<std::uint32_t> unreadBefore;
    writeStartedMs_ = platform_.clockMs();
    for (;;) {
      const platform::Delivery delivery = DrainWatched(writeTimeout_ * 2);
      if (delivery.state == State::Lost) lastError_ = delivery.error;
      if (delivery.state != State::Waiting) return delivery;
      if (platform_.interruptSignal() != 0) return GaveUpDelivery(delivery, IoError::Interrupted);
      const bool moved = delivery.unreadKnown && unreadBefore && delivery.unread < *unreadBefore;
      unreadBefore = delivery.unread;
      if (moved) continue;
      const bool keepWaiting = questions_.askYesNo(kStallQuestion, kStallCaption);
      if (platform_.interruptSignal() != 0) return GaveUpDelivery(delivery, IoError::Interrupted);
      if (!keepWaiting) return GaveUpDelivery(delivery, IoError::Stalled);
    }
  } catch (...) {
    lastError_ = IoError::Other;
    return {State::Lost, 0, false, IoError::Other};
  }
}

platform::Delivery PrinterPort::DeliveryNow() {
  if (!device_) return {};
  try {
    return device_->drain(std::chrono::milliseconds::zero());
  } catch (...) {
    return {platform::Delivery::State::Lost, 0, false, IoError::Other};
  }
}

platform::Delivery PrinterPort::GaveUpDelivery(platform::Delivery delivery, IoError cause) {
  lastError_ = cause;
  delivery.error = cause;
  return delivery;
}

std::string PrinterPort::devicePath() const {
  return tried_ ? platform_.devicePath(*tried_) : std::string();
}

void PrinterPort::Close() {
  if (!device_) return;
  try {
    device_->cancelWrite();
  } catch (...) {
  }
  device_.reset();
}

}  // namespace vorn::port
