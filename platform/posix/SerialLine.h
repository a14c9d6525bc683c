#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "platform/SerialSettings.h"

namespace vorn::posix {

// Full raw mode: no input or output processing (a 0x0A stays one byte), no echo, no signals, the
// receiver on, modem control lines ignored for opening, reads that return at once.
void makeRaw(termios& settings);

// Reads the line settings of a terminal device into the serial control block.
bool readSerialSettings(int fd, platform::SerialSettings& settings);

// Sets the line to `settings` in raw mode and reads it back. False when something did not take;
// `notTaken` then says which, naming the device by `path`.
bool writeSerialSettings(int fd, const std::string& path, const platform::SerialSettings& settings,
                         std::string& notTaken);

// The modem lines as status bits. A device that cannot report modem lines at all (a
// pseudo-terminal, a file) counts as CTS raised. False when the device failed to answer.
bool readModemStatus(int fd, std::uint32_t& status);

}  // namespace vorn::posix
