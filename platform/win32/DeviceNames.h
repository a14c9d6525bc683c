#pragma once

#include <string>
#include <string_view>

namespace vorn::win32 {

// The file CreateFile opens for a Windows device name: the path that VORN_LPT1 or VORN_COMn names
// for "LPT1" or "\\.\COMn" ("COMn"), when set (vorn --to sets it for its own process); otherwise
// the name itself.
std::string deviceFileFor(std::string_view name);
// Whether `path` names a device rather than a file: "LPT1", "COMn" or a path under "\\.\" or
// "\\?\".
bool isDeviceName(std::string_view path);
// "COM3" for "\\.\COM3"; other names as they are.
std::string_view withoutDevicePrefix(std::string_view name);
// "LPT1" or "COMn", in any case.
bool isPortName(std::string_view name);
// The environment variable that points `portName` ("LPT1", "COM3") elsewhere.
std::string overrideVariableOf(std::string_view portName);

}  // namespace vorn::win32
