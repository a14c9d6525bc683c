#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/InstalledFont.h"
#include "platform/Platform.h"

namespace vorn::cli {

// The installed TrueType fonts as the font dialog lists them, or why the list cannot be read
// ("Can't open font", and the system's own words when it gave any).
struct FontList {
  std::optional<std::vector<platform::InstalledFont>> fonts;
  std::string whyNot;
};

FontList installedFonts(platform::Platform& platform);

}  // namespace vorn::cli
