#include "cli/PortTarget.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "port/PortChoice.h"

namespace vorn::cli {
namespace {

constexpr const char* kBaudLabel = " 115200";
constexpr int kSerialPortForPaths = 1;

bool isTerminal(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool terminal = isatty(fd) != 0;
  ::close(fd);
  return terminal;
}

}  // namespace

std::optional<PortTarget> portByName(std::string_view text) {
  auto index = port::portItemIndex(text);
  if (!index) index = port::portItemIndex(std::string(text) + kBaudLabel);
  if (!index) return std::nullopt;
  return PortTarget{port::portCodeOfItem(*index), port::portItems()[*index]};
}

PortTarget portForPath(const std::string& path) {
  if (isTerminal(path)) {
    setenv(("VORN_COM" + std::to_string(kSerialPortForPaths)).c_str(), path.c_str(), 1);
    return {kSerialPortForPaths, path};
  }
  setenv("VORN_LPT1", path.c_str(), 1);
  return {0, path};
}

}  // namespace vorn::cli
