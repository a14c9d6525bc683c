#pragma once

#include <optional>
#include <string>
#include <vector>

#include "download/FontList.h"
#include "platform/Platform.h"

namespace vorn::cli {

// The installed TrueType fonts as the font dialog lists them; nothing when the list cannot be
// read, with why in `whyNot` ("Can't open font", and the registry's own words for a value that is
// not text).
std::optional<std::vector<download::FontRow>> installedFonts(platform::Platform& platform,
                                                             std::string& whyNot);

}  // namespace vorn::cli
