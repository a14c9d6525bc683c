#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/InstalledFont.h"
#include "platform/Registry.h"

namespace vorn::platform {

// The file that a bare file name of the font key stands for, in the system's font folder.
using FontFolderPath = std::function<std::string(std::string_view file)>;

// The installed TrueType fonts as the font key lists them (listsAsTrueType), sorted by name
// without regard to case, each with its file in the font folder and that file's size. Read from
// kFontsKey, or from kFontsFallbackKey when that one is absent; no list when neither opens.
// Every value is read as text, listed or not: one that is not text ends the walk with no list,
// the cause "Invalid data type for '<value name>'".
FontListing walkFontsKey(const Registry& registry, const FontFolderPath& pathInFontFolder);

}  // namespace vorn::platform
