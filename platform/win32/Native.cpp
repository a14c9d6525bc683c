#include <windows.h>

#include <cstdlib>

#include "platform/NativePlatform.h"
#include "platform/win32/DeviceNames.h"
#include "platform/win32/SerialLine.h"
#include "platform/win32/Win32Platform.h"

namespace vorn::platform {
namespace {

bool isConsole(DWORD standardHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

}  // namespace

std::unique_ptr<NativePlatform> makeNativePlatform() {
  return std::make_unique<win32::Win32Platform>();
}

bool standardInputIsTerminal() {
  return isConsole(STD_INPUT_HANDLE);
}

// Live progress rewrites its line with VT sequences: a console counts only once it takes them.
bool standardErrorIsTerminal() {
  const HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool isSerialLine(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool serial = win32::isSerialLine(handle);
  CloseHandle(handle);
  return serial;
}

// The port names map to files through the environment (DeviceNames.h).
void pointPortAt(std::string_view portName, const std::string& path) {
  _putenv_s(win32::overrideVariableOf(portName).c_str(), path.c_str());
}

}  // namespace vorn::platform
