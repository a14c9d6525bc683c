#pragma once

#include <string>

// Where the installed fonts show in the registry: one value per font, named by its display name
// ("Sample Sans (TrueType)"), its data the bare file name in the system's font folder.
namespace vorn::platform {

inline const std::string kFontsKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// Tried when the first is absent.
inline const std::string kFontsFallbackKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";

}  // namespace vorn::platform
