#include "port/PrinterPort.h"

#include <algorithm>
#include <cstdio>

#include "platform/SerialSettings.h"
#include "port/FindUsbPrinter.h"
#include "port/PortState.h"

namespace vorn::port {

namespace {

using platform::IoError;
using std::chrono::milliseconds;

constexpr std::uint32_t kSerialBaudRate = 115200;
constexpr std::uint32_t kSerialEventMask = platform::kEvRxFlag | platform::kEvTxEmpty |
                                           platform::kEvCts | platform::kEvDsr |
                                           platform::kEvBreak | platform::kEvPErr;
// A serial write of n bytes ends, at the latest, after 100 * n + 200 ms.
constexpr platform::SerialTimeouts kSerialTimeouts{200, 100, 200, 100, 200};
// Between two looks at CTS; keeps the wait from spinning a core.
constexpr milliseconds kCtsPollPause{5};
constexpr int kPausesPerWaitCycle = 10;

constexpr const char* kRetryQuestion = "Retry again?";
constexpr const char* kRetryCaption = "Time-out";
constexpr const char* kStallQuestion = "Continue ? \r\n[Y] Continue \r\n[N] Stop";
constexpr const char* kStallCaption = "IO Error (ERROR_IO_PENDING)";

PortKind kindOfName(const std::string& name) {
  if (name.rfind('C', 0) == 0) return PortKind::Serial;
  if (name.rfind('L', 0) == 0) return PortKind::Parallel;
  return PortKind::Usb;
}

}  // namespace

PrinterPort::PrinterPort(platform::Platform& platform) : platform_(platform) {}

PrinterPort::~PrinterPort() {
  Close();
}

bool PrinterPort::Open(int portCode) {
  try {
    // A negative code names no port: nothing is tried and nothing changes.
    if (portCode < 0) {
      lastError_ = IoError::NotFound;
      return false;
    }
    std::string name;
    if (portCode == kLptPortCode) {
      name = "LPT1";
    } else if (portCode == kUsbPortCode) {
      const UsbPrinterSearch search = FindUsbPrinter(platform_.registry());
      usbInterfaceCount_ = search.interfaceCount;
      if (!search.path) {
        lastError_ = IoError::NotFound;
        return false;
      }
      name = *search.path;
    } else {
      name = "COM" + std::to_string(portCode);
    }
    return OpenByName(name);
  } catch (...) {
    lastError_ = IoError::Other;
    return false;
  }
}

bool PrinterPort::OpenByName(const std::string& name) {
  portState().FirstWritePending = true;
  Close();
  portState().CurrentPortName = name;
  kind_ = kindOfName(name);

  const bool serial = kind_ == PortKind::Serial;
  const bool parallel = kind_ == PortKind::Parallel;
  const std::string path = serial ? "\\\\.\\" + name : name;
  const auto mode = parallel ? platform::OpenMode::Synchronous : platform::OpenMode::Overlapped;
  IoError error = IoError::None;
  device_ = platform_.open(path, mode, &error);
  if (!device_) {
    lastError_ = error == IoError::None ? IoError::Other : error;
    return false;
  }
  lastError_ = IoError::None;
  if (!serial) return true;

  SetupSerial(kSerialBaudRate);  // a driver that refuses keeps its own settings; the port is used
  platform::SerialTimeouts timeouts;
  device_->getTimeouts(timeouts);
  timeouts = kSerialTimeouts;
  device_->setTimeouts(timeouts);
  device_->setEventMask(kSerialEventMask);
  if (!WaitForCts()) {
    lastError_ = IoError::CtsLow;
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
  if (!applied) {
    std::fprintf(stderr, "\nBaudRate = %d, ByteSize = %d, Parity = %d, StopBits = %d\n",
                 static_cast<int>(settings.baudRate), settings.byteSize, settings.parity,
                 settings.stopBits);
  }
  return applied;
}

bool PrinterPort::WaitForCts() {
  std::int64_t startMs = platform_.clockMs();
  for (;;) {
    std::uint32_t status = 0;
    if (!device_->getModemStatus(status)) status = 0;
    if ((platform_.clockMs() - startMs) / 1000 > 1) {
      if (!platform_.questions().askYesNo(kRetryQuestion, kRetryCaption)) return false;
      startMs = platform_.clockMs();
    }
    if (status & platform::kModemCtsOn) return true;
    platform_.sleep(kCtsPollPause);
  }
}

std::int32_t PrinterPort::Write(const std::uint8_t* data, std::int32_t length) {
  try {
    if (kind_ != PortKind::Parallel) return WriteSupervised(data, length);
    if (!device_ || length < 0) return 0;
    const auto result = device_->write(platform::Bytes(data, static_cast<std::size_t>(length)));
    lastError_ = result.ok ? IoError::None : result.error;
    return result.ok ? 1 : 0;
  } catch (...) {
    lastError_ = IoError::Other;
    return 0;
  }
}

void PrinterPort::WriteByte(std::uint8_t value) {
  Write(&value, 1);
}

std::int32_t PrinterPort::Send(platform::Bytes bytes) {
  const auto length = static_cast<std::int32_t>(bytes.size());
  const std::int32_t result = Write(bytes.data(), length);
  if (kind_ == PortKind::Parallel) return result != 0 ? length : 0;
  return std::clamp(result, 0, length);
}

std::int32_t PrinterPort::WriteSupervised(const std::uint8_t* data, std::int32_t length) {
  if (!device_ || length <= 0) return 0;
  using Progress = platform::WriteProgress::State;
  const auto start = device_->startWrite(platform::Bytes(data, static_cast<std::size_t>(length)));
  if (start.state == platform::WriteStart::State::Failed) {
    lastError_ = start.error;
    return 0;
  }
  if (start.state == platform::WriteStart::State::Completed) {
    portState().FirstWritePending = false;
    lastError_ = IoError::None;
    return static_cast<std::int32_t>(start.transferred);
  }

  // From here on the device holds the caller's buffer: every way out ends the transfer first.
  try {
    auto finish = [&](const platform::WriteProgress& progress) {
      portState().FirstWritePending = false;
      lastError_ = progress.state == Progress::Failed ? progress.error : IoError::None;
      return static_cast<std::int32_t>(progress.transferred);
    };
    for (;;) {
      device_->waitForWrite(writeTimeout_);
      auto progress = device_->writeProgress();
      if (progress.state != Progress::Running) return finish(progress);
      const std::uint32_t before = progress.transferred;
      for (int pause = 0; pause < kPausesPerWaitCycle; ++pause) {
        platform_.sleep(writeTimeout_ / kPausesPerWaitCycle);
      }
      progress = device_->writeProgress();
      if (progress.state != Progress::Running) return finish(progress);
      if (progress.transferred > before) continue;
      if (portState().FirstWritePending) {
        device_->cancelWrite();
        lastError_ = IoError::Stalled;
        return 0;
      }
      if (platform_.questions().askYesNo(kStallQuestion, kStallCaption)) continue;
      device_->cancelWrite();
      portState().FirstWritePending = false;
      lastError_ = IoError::Stalled;
      return static_cast<std::int32_t>(progress.transferred);
    }
  } catch (...) {
    try {
      device_->cancelWrite();
    } catch (...) {
    }
    lastError_ = IoError::Other;
    return 0;
  }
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
