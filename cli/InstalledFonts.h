#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/InstalledFont.h"
#include "platform/Platform.h"

namespace vorn::cli {

// The installed TrueType fonts as the font dialog lists them; nothing when the list cannot be
// read, with why in `whyNot` ("Can't open font", and the system's own words when it gave any).
std::optional<std::vector<platform::InstalledFont>> installedFonts(platform::Platform& platform,
                                                                   std::string& whyNot);

}  // namespace vorn::cli
