#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vorn::wine {

// A Windows program of the build and the prefix it runs in, as scripts/wine-env.sh exports them.
struct WineSetup {
  std::string exe;
  std::string ports;  // holds com1.link and lpt1.link, which the prefix maps COM1 and LPT1 to
};

// Nothing when the variable naming the program (or the prefix) is not set or the program is not
// built.
inline std::optional<WineSetup> wineSetup(const char* exeVariable) {
  const char* exe = std::getenv(exeVariable);
  const char* ports = std::getenv("VORN_WINE_PORTS");
  if (exe == nullptr || ports == nullptr || std::getenv("WINEPREFIX") == nullptr) return {};
  if (!std::filesystem::exists(exe)) return {};
  return WineSetup{exe, ports};
}

// The Unix path as a Windows program under Wine names it.
inline std::string windowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// Points a port link of the prefix at a device for its life; checked, so that a COM port never
// reaches anything but the test's own pseudo-terminal.
class PortLink {
 public:
  PortLink(const std::string& ports, const std::string& name, const std::string& target)
      : link_(ports + "/" + name) {
    std::filesystem::create_directories(ports);
    ::unlink(link_.c_str());
    valid_ = ::symlink(target.c_str(), link_.c_str()) == 0 &&
             std::filesystem::read_symlink(link_) == target;
  }
  ~PortLink() { ::unlink(link_.c_str()); }
  PortLink(const PortLink&) = delete;
  PortLink& operator=(const PortLink&) = delete;
  bool valid() const { return valid_; }

 private:
  std::string link_;
  bool valid_ = false;
};

}  // namespace vorn::wine
