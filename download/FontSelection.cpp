#include "download/FontSelection.h"

#include <utility>

namespace vorn::download {
namespace {

struct Selection {
  std::string name;
  std::string file;
};

Selection& selection() {
  static Selection chosen;
  return chosen;
}

}  // namespace

const std::string& SelectedFontName() {
  return selection().name;
}

const std::string& SelectedFontFile() {
  return selection().file;
}

void setSelectedFont(std::string name, std::string file) {
  selection() = {std::move(name), std::move(file)};
}

void clearSelectedFont() {
  selection() = {};
}

std::optional<FontChoice> selectedFont() {
  if (SelectedFontName().empty() || SelectedFontFile().empty()) return std::nullopt;
  return FontChoice{SelectedFontName(), SelectedFontFile()};
}

}  // namespace vorn::download
