#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace vorn::port {

// The variable that points a port at another file or device: VORN_LPT1 for port code 0,
// VORN_COM1 .. VORN_COM8 for 1 .. 8; nothing for the others (USB, no port).
std::optional<std::string> mappingVariableOf(int portCode);

// Why the port must not be opened as its mapping stands: a variable that is set but empty names no
// device, and the port's own device (the real printer port) must not take its place unasked.
// Nothing when the port may be opened. `environment` reads a variable.
std::optional<std::string> emptyMappingProblem(
    int portCode, const std::function<const char*(const char*)>& environment = std::getenv);

}  // namespace vorn::port
