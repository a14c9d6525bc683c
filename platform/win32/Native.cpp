/*
 * Answers the platform layer's console questions on Windows and makes the Win32 platform.
 */
#include <windows.h>

#include "platform/NativePlatform.h"
#include "platform/win32/Win32Platform.h"

namespace vorn::platform {
namespace {

bool isConsole(DWORD standardHandle) {
  DWORD mode = 0;
  // GetConsoleMode fails for a handle redirected to a file or pipe, so only a console counts.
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
  // The mode is either already on or turned on now; a console that refuses it is treated as no
  // terminal.
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

int standardErrorColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 80;
  // This is the visible window, not the buffer: Left 0 and Right 119 give 120 columns; with no
  // console, 80.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? columns : 80;
}

}  // namespace vorn::platform
