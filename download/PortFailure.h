#pragma once

#include <string>
#include <string_view>

#include "download/OperatorWindow.h"
#include "port/PrinterPort.h"

namespace vorn::download {

inline constexpr std::string_view kOpenPortFailed = "Open port failed";
inline constexpr std::string_view kCantOpenPort = "Can't open port";

// Why `port` did not open, naming the port and the device tried: "device busy: COM3 is
// /dev/ttyS2", "\"LPT2\" is not one of the connection ports".
std::string openFailureCause(const OperatorWindow& window, const port::PrinterPort& port);

// Tells the operator that `port` did not open: the operation's fixed text, and why (absent, busy,
// refused, no CTS...).
void reportOpenFailure(const OperatorWindow& window, std::string_view text,
                       const port::PrinterPort& port);

}  // namespace vorn::download
