#include "platform/win32/DeviceNames.h"

#include "platform/TextCase.h"
#include "platform/WindowsDeviceName.h"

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
  if (name.size() < 4 || !platform::startsWithIgnoringCase(name, "COM")) return false;
  return name.substr(3).find_first_not_of("0123456789") == std::string_view::npos;
}

std::string deviceFileFor(const platform::PortId& port, const platform::PortOverrides& overrides) {
  return overrides.pathOf(port).value_or(platform::windowsDeviceName(port));
}

bool isDeviceName(std::string_view path) {
  return isPortName(path) || path.substr(0, kDevicePrefix.size()) == kDevicePrefix ||
         path.substr(0, kInterfacePrefix.size()) == kInterfacePrefix;
}

}  // namespace vorn::win32
