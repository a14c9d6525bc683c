#include "platform/posix/DevicePaths.h"

#include <charconv>

#include "platform/TextCase.h"
#include "platform/posix/Environment.h"
#include "platform/posix/UsbPrinters.h"

namespace vorn::posix {

namespace {

constexpr std::string_view kDevicePrefix = "\\\\.\\";
constexpr std::string_view kInterfacePrefix = "\\\\?\\";
constexpr int kHighestComPort = 256;
constexpr int kHighestOverridableComPort = 8;

using platform::startsWithIgnoringCase;

std::string_view withoutDevicePrefix(std::string_view name) {
  if (name.starts_with(kDevicePrefix)) name.remove_prefix(kDevicePrefix.size());
  return name;
}

std::optional<int> comNumber(std::string_view name) {
  if (!startsWithIgnoringCase(name, "COM") || name.size() == 3) return std::nullopt;
  int number = 0;
  const char* last = name.data() + name.size();
  auto [end, error] = std::from_chars(name.data() + 3, last, number);
  if (error != std::errc() || end != last || number < 1 || number > kHighestComPort) {
    return std::nullopt;
  }
  return number;
}

std::string serialPath(int number) {
  std::string fallback = "/dev/ttyS" + std::to_string(number - 1);
  if (number > kHighestOverridableComPort) return fallback;
  std::string variable = "VORN_COM" + std::to_string(number);
  return environmentOr(variable.c_str(), fallback);
}

std::optional<std::string> usbPrinterPath(std::string_view interfacePathName) {
  auto printer = findByInterfacePath(listUsbPrinters(sysfsRoot()), interfacePathName);
  if (!printer) return std::nullopt;
  return usbDeviceDir() + "/" + printer->lpName;
}

}  // namespace

std::optional<std::string> devicePathFor(std::string_view windowsName) {
  if (windowsName.starts_with(kInterfacePrefix)) return usbPrinterPath(windowsName);
  std::string_view name = withoutDevicePrefix(windowsName);
  if (name.size() == 4 && startsWithIgnoringCase(name, "LPT1")) {
    return environmentOr("VORN_LPT1", "/dev/lp0");
  }
  if (auto number = comNumber(name)) return serialPath(*number);
  return std::nullopt;
}

}  // namespace vorn::posix
