#include "cli/PortTarget.h"

#include "platform/NativePlatform.h"
#include "port/PortChoice.h"

namespace vorn::cli {
namespace {

constexpr const char* kBaudLabel = " 115200";
constexpr int kSerialPortForPaths = 1;

}  // namespace

std::optional<PortTarget> portByName(std::string_view text) {
  auto index = port::portItemIndex(text);
  if (!index) index = port::portItemIndex(std::string(text) + kBaudLabel);
  if (!index) return std::nullopt;
  return PortTarget{port::portCodeOfItem(*index), port::portItems()[*index]};
}

PortTarget portForPath(const std::string& path) {
  if (platform::isSerialLine(path)) {
    platform::pointPortAt("COM" + std::to_string(kSerialPortForPaths), path);
    return {kSerialPortForPaths, path};
  }
  platform::pointPortAt("LPT1", path);
  return {0, path};
}

}  // namespace vorn::cli
