#pragma once

#include <string>

#include "platform/Platform.h"

namespace vorn::posix {

// Whether this process may read and write `path`, and when not, the group that may: device nodes
// belong to a group ("lp" for printers, "dialout" for serial lines) whose members may use them.
platform::DeviceAccess accessOf(const std::string& path);

}  // namespace vorn::posix
