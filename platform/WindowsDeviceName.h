#pragma once

#include <string>

#include "platform/PortId.h"

namespace vorn::platform {

// The name CreateFile opens a port by: "LPT1", "\\.\COM3", a USB printer's interface path, or the
// path. The Windows backend opens it; the sim keeps its virtual devices under it.
inline std::string windowsDeviceName(const PortId& port) {
  switch (port.kind()) {
    case PortId::Kind::Parallel:
      return port.name();
    case PortId::Kind::Serial:
      return "\\\\.\\" + port.name();
    case PortId::Kind::Usb:
    case PortId::Kind::Path:
      break;
  }
  return port.device();
}

}  // namespace vorn::platform
