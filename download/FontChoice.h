#pragma once

#include <string>

namespace vorn::download {

// A font picked in the font selection dialog: its display name as listed, its bare file name and
// the file the list found, which the download reads.
struct FontChoice {
  std::string name;
  std::string file;
  std::string path;

  bool operator==(const FontChoice&) const = default;
};

}  // namespace vorn::download
