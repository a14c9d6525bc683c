/*
 * Keeps the font dialog's choice in one function-local static, so every caller in the process
 * reads and replaces the same three strings. A choice only counts when both name and file are
 * non-empty; a path alone never makes one.
 */
#include "download/FontSelection.h"

#include <utility>

namespace vorn::download {
namespace {

struct Selection {
  std::string name;
  std::string file;
  std::string path;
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

void setSelectedFont(std::string name, std::string file, std::string path) {
  selection() = {std::move(name), std::move(file), std::move(path)};
}

void clearSelectedFont() {
  selection() = {};
}

std::optional<FontChoice> selectedFont() {
  if (SelectedFontName().empty() || SelectedFontFile().empty()) return std::nullopt;
  return FontChoice{SelectedFontName(), SelectedFontFile(), selection().path};
}

}  // namespace vorn::download
