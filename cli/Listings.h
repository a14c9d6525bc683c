#pragma once

#include <iosfwd>

#include "platform/Platform.h"

namespace vorn::cli {

// A table for a person, or one JSON object a line for another program.
enum class ListingFormat { Text, Json };

// `vorn ports`: each port choice, the device it maps to here and whether that device is there;
// the USB printer that discovery finds. Returns the exit code.
int listPorts(platform::Platform& platform, std::ostream& out,
              ListingFormat format = ListingFormat::Text);

// `vorn fonts`: the font list the selection dialog would show. Returns the exit code. In JSON the
// failure, too, is an object on `out`.
int listFonts(platform::Platform& platform, std::ostream& out, std::ostream& err,
              ListingFormat format = ListingFormat::Text);

}  // namespace vorn::cli
