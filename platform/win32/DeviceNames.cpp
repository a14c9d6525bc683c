/*
 * Maps port names to the files CreateFile opens. A "\\.\" prefix is stripped to find the DOS name,
 * which is then checked for LPT1 or COMn. A port's VORN_ variable, when set and non-empty,
 * replaces the name.
 */
#include "platform/win32/DeviceNames.h"

#include <cstdlib>

#include "platform/TextCase.h"

namespace vorn::win32 {
namespace {

constexpr std::string_view kDevicePrefix = "\\\\.\\";
constexpr std::string_view kInterfacePrefix = "\\\\?\\";

}  // namespace

std::string_view withoutDevicePrefix(std::string_view name) {
  if (name.substr(0, kDevicePrefix.size()) == kDevicePrefix)
    name.remove_prefix(kDevicePrefix.size());
  return name;
}

bool isPortName(std::string_view name) {
  if (platform::equalsIgnoringCase(name, "LPT1")) return true;
  // Fewer than four characters can't be COM plus a digit, so "COM" alone is no port; "COM12"
  // passes and "COMX" doesn't.
  if (name.size() < 4 || !platform::startsWithIgnoringCase(name, "COM")) return false;
  return name.substr(3).find_first_not_of("0123456789") == std::string_view::npos;
}

std::string overrideVariableOf(std::string_view portName) {
  return "VORN_" + platform::upperCased(portName);
}

std::string deviceFileFor(std::string_view name) {
  const std::string_view port = withoutDevicePrefix(name);
  if (isPortName(port)) {
    // The variable is named from the stripped, upper-cased name, so "\\.\com3" reads VORN_COM3;
    // with none set, the name comes back with its prefix.
    const char* pointed = std::getenv(overrideVariableOf(port).c_str());
    if (pointed != nullptr && *pointed != '\0') return pointed;
  }
  return std::string(name);
}

bool isDeviceName(std::string_view path) {
  return isPortName(path) || path.substr(0, kDevicePrefix.size()) == kDevicePrefix ||
         path.substr(0, kInterfacePrefix.size()) == kInterfacePrefix;
}

}  // namespace vorn::win32
