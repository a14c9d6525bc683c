/*
 * Keeps the chosen font's three fields together: they are set and cleared as one, and read back as
 * a choice only when both name and file are present.
 */
#include "download/Session.h"

namespace vorn::download {

void Session::setSelectedFont(const FontChoice& font) {
  SelectedFontName = font.name;
  SelectedFontFile = font.file;
  SelectedFontPath = font.path;
}

void Session::clearSelectedFont() {
  SelectedFontName.clear();
  SelectedFontFile.clear();
  SelectedFontPath.clear();
}

std::optional<FontChoice> Session::selectedFont() const {
  // An empty path alone still gives a choice.
  if (SelectedFontName.empty() || SelectedFontFile.empty()) return std::nullopt;
  return FontChoice{SelectedFontName, SelectedFontFile, SelectedFontPath};
}

}  // namespace vorn::download
