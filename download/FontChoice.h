#pragma once

#include <string>

namespace vorn::download {

// A font picked in the font selection dialog: its display name as listed and its bare file name.
struct FontChoice {
  std::string name;
  std::string file;

  bool operator==(const FontChoice&) const = default;
};

}  // namespace vorn::download
