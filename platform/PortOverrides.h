#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/PortId.h"

namespace vorn::platform {

// Where the user pointed a port at another file or device: VORN_LPT1 for LPT1, VORN_COM1 ..
// VORN_COM8 for the listed serial ports. Read once, when the program starts; inside the program a
// port travels as its PortId.
class PortOverrides {
 public:
  using Environment = std::function<const char*(const char*)>;

  PortOverrides() = default;
  explicit PortOverrides(const Environment& environment);

  // The path the port stands for, when a variable names one.
  std::optional<std::string> pathOf(const PortId& port) const;
  // Why the port must not be opened: its variable is set but empty, which names no device, and
  // the port's own device (the real printer port) must not take the place of what the user meant.
  std::optional<std::string> problemOf(const PortId& port) const;

 private:
  // LPT1 at 0, COMn at n; nothing where the variable is unset.
  const std::optional<std::string>* entryOf(const PortId& port) const;

  std::array<std::optional<std::string>, kListedSerialPorts + 1> values_;
};

}  // namespace vorn::platform
