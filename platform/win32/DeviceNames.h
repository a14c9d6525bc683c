#pragma once

#include <string>
#include <string_view>

#include "platform/PortId.h"
#include "platform/PortOverrides.h"

namespace vorn::win32 {

// The file CreateFile opens for a port: the path that VORN_LPT1 or VORN_COMn names for the port,
// when set; otherwise its device name ("LPT1", "\\.\COM3", a USB interface path, the path).
std::string deviceFileFor(const platform::PortId& port, const platform::PortOverrides& overrides);
// Whether `path` names a device rather than a file: "LPT1", "COMn" or a path under "\\.\" or
// "\\?\".
bool isDeviceName(std::string_view path);
// "COM3" for "\\.\COM3"; other names as they are.
std::string_view withoutDevicePrefix(std::string_view name);
// "LPT1" or "COMn", in any case.
bool isPortName(std::string_view name);

}  // namespace vorn::win32
