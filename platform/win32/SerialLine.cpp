/*
 * Wraps the Win32 comm calls for a serial line. Each settings read or write first fetches the
 * driver's DCB, so a write changes only the mapped members and keeps the rest as the driver had
 * them. GetCommState fails on handles that aren't comm devices, and isSerialLine uses that as its
 * test.
 */
#include "platform/win32/SerialLine.h"

namespace vorn::win32 {
namespace {

constexpr DWORD kInputQueueBytes = 4096;
constexpr DWORD kOutputQueueBytes = 16384;

bool readState(HANDLE handle, DCB& dcb) {
  // GetCommState needs DCBlength set; zeroing the structure first leaves nothing stale from an
  // earlier read.
  dcb = DCB{};
  dcb.DCBlength = sizeof(DCB);
  return GetCommState(handle, &dcb) != 0;
}

}  // namespace

bool isSerialLine(HANDLE handle) {
  DCB dcb;
  return readState(handle, dcb);
}

void prepareSerialLine(HANDLE handle) {
  if (!isSerialLine(handle)) return;
  SetupComm(handle, kInputQueueBytes, kOutputQueueBytes);
  // The result is ignored, so a line that can't raise DTR is still used.
  EscapeCommFunction(handle, SETDTR);
}

bool readSerialSettings(HANDLE handle, platform::SerialSettings& settings) {
  DCB dcb;
  if (!readState(handle, dcb)) return false;
  settings.baudRate = dcb.BaudRate;
  settings.byteSize = dcb.ByteSize;
  settings.parity = dcb.Parity;
  settings.stopBits = dcb.StopBits;
  settings.outX = dcb.fOutX != 0;
  settings.inX = dcb.fInX != 0;
  settings.outxCtsFlow = dcb.fOutxCtsFlow != 0;
  settings.rtsControl = static_cast<std::uint8_t>(dcb.fRtsControl);
  settings.dtrControl = static_cast<std::uint8_t>(dcb.fDtrControl);
  return true;
}

bool writeSerialSettings(HANDLE handle, const platform::SerialSettings& settings) {
  DCB dcb;
  if (!readState(handle, dcb)) return false;
  dcb.BaudRate = settings.baudRate;
  dcb.ByteSize = settings.byteSize;
  dcb.Parity = settings.parity;
  dcb.StopBits = settings.stopBits;
  dcb.fOutX = settings.outX ? 1 : 0;
  dcb.fInX = settings.inX ? 1 : 0;
  dcb.fOutxCtsFlow = settings.outxCtsFlow ? 1 : 0;
  // fRtsControl and fDtrControl are two-bit fields, so only the low two bits of each setting are
  // stored.
  dcb.fRtsControl = settings.rtsControl & 0x3;
  dcb.fDtrControl = settings.dtrControl & 0x3;
  return SetCommState(handle, &dcb) != 0;
}

bool readTimeouts(HANDLE handle, platform::SerialTimeouts& timeouts) {
  COMMTIMEOUTS driver{};
  if (!GetCommTimeouts(handle, &driver)) return false;
  // The brace order follows COMMTIMEOUTS: read interval, read multiplier, read constant, then
  // write multiplier and write constant.
  timeouts = {driver.ReadIntervalTimeout, driver.ReadTotalTimeoutMultiplier,
              driver.ReadTotalTimeoutConstant, driver.WriteTotalTimeoutMultiplier,
              driver.WriteTotalTimeoutConstant};
  return true;
}

bool writeTimeouts(HANDLE handle, const platform::SerialTimeouts& timeouts) {
  COMMTIMEOUTS driver{timeouts.readInterval, timeouts.readTotalMultiplier,
                      timeouts.readTotalConstant, timeouts.writeTotalMultiplier,
                      timeouts.writeTotalConstant};
  return SetCommTimeouts(handle, &driver) != 0;
}

bool readModemStatus(HANDLE handle, std::uint32_t& status) {
  DWORD lines = 0;
  if (GetCommModemStatus(handle, &lines)) {
    status = lines;
    return true;
  }
  if (GetLastError() != ERROR_NOT_SUPPORTED) return false;
  // Only ERROR_NOT_SUPPORTED becomes CTS on; any other failure is reported as a failure.
  status = platform::kModemCtsOn;
  return true;
}

std::uint32_t queuedOutput(HANDLE handle) {
  DWORD errors = 0;
  COMSTAT state{};
  // On failure, as for a handle that is no serial line, nothing counts as queued.
  if (!ClearCommError(handle, &errors, &state)) return 0;
  return state.cbOutQue;
}

}  // namespace vorn::win32
