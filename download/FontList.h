#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace vorn::download {

inline constexpr std::string_view kCantOpenFont = "Can't open font";

// One installed TrueType font as the font selection dialog lists it.
struct FontRow {
  std::string name;       // the font registry value's name: "Sample Sans (TrueType)"
  std::string file;       // its data: a bare file name in the font folder
  std::int64_t size = 0;  // the file's length in bytes, -1 when it cannot be opened

  bool operator==(const FontRow&) const = default;
};

// Whether a font registry value is listed: "TrueType" in its name (in that case), "TTF" in its
// file name in any case (which leaves collections and other kinds of font out), and no folder in
// the file name (fonts registered with a path lie elsewhere).
bool listsAsTrueType(std::string_view name, std::string_view file);

// The installed TrueType fonts, sorted by name without regard to case, each with its file's size.
// Read from the font registry key, or from the older key when that one is absent; nothing when
// neither opens. Throws platform::RegistryError when a value of the key is not text.
std::optional<std::vector<FontRow>> readFontList(platform::Platform& platform);

}  // namespace vorn::download
