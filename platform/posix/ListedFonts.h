#pragma once

#include <string>
#include <vector>

#include "platform/posix/FontconfigFaces.h"

namespace vorn::posix {

// A font file under the name it is listed by.
struct ListedFont {
  std::string name;  // "DejaVu Sans (TrueType)"
  std::string file;  // "DejaVuSans.ttf"
  std::string path;  // "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
};

// The fonts of `faces` named as the font list shows them, in the order of `faces`:
// - TrueType outlines are "<full name> (TrueType)", CFF outlines "<full name> (OpenType)"; other
//   formats are left out. The full name is the font's, else its family and style, else the file
//   name without its extension.
// - One entry per file, from the first face that has it: a collection or a variable font is
//   listed once, by its first face. Files of the same name in different folders are each listed.
// - Names are unique without regard to ASCII case, so that a name leads back to one file: a name
//   already taken gets the file name added, "DejaVu Sans [Copy.ttf] (TrueType)"; should that be
//   taken too the file is left out.
std::vector<ListedFont> listFonts(const std::vector<FontFace>& faces);

}  // namespace vorn::posix
