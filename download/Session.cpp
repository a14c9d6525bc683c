#include "download/Session.h"

namespace vorn::download {

void Session::setSelectedFont(const FontChoice& font) {
  SelectedFontName = font.name;
  SelectedFontFile = font.file;
}

void Session::clearSelectedFont() {
  SelectedFontName.clear();
  SelectedFontFile.clear();
}

std::optional<FontChoice> Session::selectedFont() const {
  if (SelectedFontName.empty() || SelectedFontFile.empty()) return std::nullopt;
  return FontChoice{SelectedFontName, SelectedFontFile};
}

}  // namespace vorn::download
