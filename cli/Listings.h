#pragma once

#include <iosfwd>

#include "platform/Platform.h"

namespace vorn::cli {

// `vorn ports`: each port choice, the device it maps to here and whether that device is there;
// the USB printer that discovery finds. Returns the exit code.
int listPorts(platform::Platform& platform, std::ostream& out);

// `vorn fonts`: the font list the selection dialog would show. Returns the exit code.
int listFonts(platform::Platform& platform, std::ostream& out, std::ostream& err);

}  // namespace vorn::cli
