#include "platform/win32/Interrupts.h"

#include <atomic>
#include <csignal>

namespace vorn::win32 {
namespace {

std::atomic<int> firstSignal{0};
// A closing console ends the process once the handler returns; this leaves the transfer time to
// cancel its write and tell the count.
constexpr DWORD kTimeToStopMs = 3000;

BOOL WINAPI onConsoleEvent(DWORD event) {
  const bool closing = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
  int expected = 0;
  firstSignal.compare_exchange_strong(expected, closing ? SIGTERM : SIGINT);
  SetEvent(interruptEvent());
  if (closing) Sleep(kTimeToStopMs);
  return TRUE;
}

}  // namespace

void catchConsoleInterrupts() {
  static const bool caught = [] {
    interruptEvent();
    return SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
  }();
  (void)caught;
}

int caughtInterruptSignal() {
  return firstSignal.load();
}

HANDLE interruptEvent() {
  static const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return event;
}

}  // namespace vorn::win32
