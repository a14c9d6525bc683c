#include "platform/win32/Win32Platform.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/PolledArrivals.h"
#include "platform/registry/FontsKeyWalk.h"
#include "platform/registry/UsbPrinterWalk.h"
#include "platform/win32/DeviceNames.h"
#include "platform/win32/Interrupts.h"
#include "platform/win32/SerialLine.h"
#include "platform/win32/Win32Device.h"
#include "platform/win32/Win32Errors.h"

namespace vorn::win32 {
namespace {

using platform::IoError;

// GetWindowsDirectory, with no trailing separator.
std::string windowsFolder() {
  char folder[MAX_PATH + 1];
  const UINT length = GetWindowsDirectoryA(folder, sizeof folder);
  if (length == 0 || length > MAX_PATH) return "C:\\Windows";
  std::string path(folder, length);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

Win32Platform::Win32Platform() : overrides_(std::getenv) {}

void Win32Platform::catchInterrupts() {
  catchConsoleInterrupts();
}

// A target named by its path (--to) that is no device name is made when missing, never
// truncated; a port and its VORN_ override must already exist.
platform::OpenedDevice Win32Platform::open(const platform::PortId& port) {
  const std::string path = deviceFileFor(port, overrides_);
  const bool mayCreate = port.kind() == platform::PortId::Kind::Path && !isDeviceName(path);
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, mayCreate ? OPEN_ALWAYS : OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    return {nullptr, openErrorFrom(GetLastError(), isDeviceName(path))};
  }
  prepareSerialLine(handle);
  return {std::make_unique<Win32Device>(handle), IoError::None};
}

std::string Win32Platform::devicePath(const platform::PortId& port) {
  return deviceFileFor(port, overrides_);
}

platform::UsbPrinterList Win32Platform::usbPrinters() {
  return platform::findUsbPrinters(registry_);
}

std::unique_ptr<platform::PrinterArrivals> Win32Platform::watchUsbPrinters() {
  return std::make_unique<platform::PolledArrivals>(*this, std::chrono::seconds(1));
}

// A port name is present when the system defines it; a path when it can be opened for nothing
// more than its attributes. Windows has no device groups to tell of: present counts as openable.
platform::DeviceAccess Win32Platform::deviceAccess(const platform::PortId& port) {
  const std::string path = deviceFileFor(port, overrides_);
  const std::string_view dosName = withoutDevicePrefix(path);
  bool present = false;
  if (isPortName(dosName)) {
    char target[512];
    present = QueryDosDeviceA(std::string(dosName).c_str(), target, sizeof target) != 0;
  } else {
    const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    present = handle != INVALID_HANDLE_VALUE;
    if (present) CloseHandle(handle);
  }
  return {present, present, {}};
}

int Win32Platform::interruptSignal() {
  return caughtInterruptSignal();
}

void Win32Platform::sleep(std::chrono::milliseconds duration) {
  if (interruptSignal() != 0) return;
  const auto ms = std::clamp<std::chrono::milliseconds::rep>(duration.count(), 0, INFINITE - 1);
  WaitForSingleObject(interruptEvent(), static_cast<DWORD>(ms));
}

std::int64_t Win32Platform::clockMs() {
  return static_cast<std::int64_t>(GetTickCount64());
}

platform::FontListing Win32Platform::installedFonts() {
  const std::string fontFolder = windowsFolder() + "\\Fonts\\";
  return platform::walkFontsKey(
      registry_, [&fontFolder](std::string_view file) { return fontFolder + std::string(file); });
}

}  // namespace vorn::win32
