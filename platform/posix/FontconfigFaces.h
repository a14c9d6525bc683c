#pragma once

#include <string>
#include <vector>

namespace vorn::posix {

// One face of an installed font file, with the names fontconfig gives it (English where the font
// carries several languages).
struct FontFace {
  std::string path;      // the font file, full path
  std::string fullName;  // empty when the font has none
  std::string family;
  std::string style;
  std::string format;  // fontconfig's format name: "TrueType", "CFF", "Type 1", "BDF", ...
};

// Every face of every font that fontconfig finds under the configuration in force now
// (FONTCONFIG_FILE included), in its scan order: the configured folders in turn, a folder's files
// by name, its subfolders after it. Each call loads the configuration afresh, so fonts added or
// removed since the last call show; fontconfig's caches keep that cheap. Nothing when fontconfig
// cannot start.
std::vector<FontFace> fontconfigFaces();

}  // namespace vorn::posix
