#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PortId.h"

namespace vorn::cli {

// Where a subcommand sends: the port, and the text that names it in messages.
struct PortTarget {
  platform::PortId port;
  std::string text;
};

// A port choice as the window lists it ("LPT1", "COM3 115200", "USB"), in any case and with the
// baud label optional ("com3"); nothing for any other text.
std::optional<PortTarget> portByName(std::string_view text);

// Any file or device as the printer: a terminal is driven as a serial port (115200 8N1, RTS/CTS),
// anything else (a capture file, a FIFO, /dev/usb/lp1) as the parallel port.
PortTarget portForPath(const std::string& path);

}  // namespace vorn::cli
