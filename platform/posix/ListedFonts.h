#pragma once

#include <string>
#include <vector>

#include "platform/posix/FontconfigFaces.h"

namespace vorn::posix {

// A font as the font registry key lists it: the value's name and its data, the bare file name,
// plus the file that the bare name stands for.
struct ListedFont {
  std::string valueName;  // "DejaVu Sans (TrueType)"
  std::string fileName;   // "DejaVuSans.ttf"
  std::string path;       // "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
};

// The fonts of `faces` that the key lists, in the order of `faces`:
// - TrueType outlines are "<full name> (TrueType)", CFF outlines "<full name> (OpenType)"; other
//   formats are left out. The full name is the font's, else its family and style, else the file
//   name without its extension.
// - One value per bare file name, from the first face that has it: a collection or a variable
//   font is listed once, by its first face, and of two files with the same name in different
//   folders only the first is listed (so that the name leads back to one file).
// - Value names are unique without regard to ASCII case, as registry names are: a name already
//   taken gets the file name added, "DejaVu Sans [Copy.ttf] (TrueType)"; should that be taken too
//   the file is left out, and its file name with it.
std::vector<ListedFont> listFonts(const std::vector<FontFace>& faces);

// listFonts over the fonts fontconfig finds now.
std::vector<ListedFont> listInstalledFonts();

}  // namespace vorn::posix
