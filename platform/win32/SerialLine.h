#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/SerialSettings.h"

namespace vorn::win32 {

// Whether the handle is a serial line (GetCommState answers for it).
bool isSerialLine(HANDLE handle);
// What a serial line needs before the port layer sets it up: the driver's queues sized for a
// packet and more (SetupComm) and DTR raised (a line without DTR, such as Wine's pseudo-terminals,
// is used as it is).
void prepareSerialLine(HANDLE handle);

bool readSerialSettings(HANDLE handle, platform::SerialSettings& settings);
// Changes only the members of SerialSettings; the driver keeps every other one.
bool writeSerialSettings(HANDLE handle, const platform::SerialSettings& settings);
bool readTimeouts(HANDLE handle, platform::SerialTimeouts& timeouts);
bool writeTimeouts(HANDLE handle, const platform::SerialTimeouts& timeouts);
// A line without modem lines (GetCommModemStatus answers ERROR_NOT_SUPPORTED) reports CTS on.
bool readModemStatus(HANDLE handle, std::uint32_t& status);
// Bytes the driver still holds in its output queue; 0 for a handle that is no serial line.
std::uint32_t queuedOutput(HANDLE handle);

}  // namespace vorn::win32
