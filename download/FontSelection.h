#pragma once

#include <optional>
#include <string>

#include "download/OperatorWindow.h"

namespace vorn::download {

// The process-wide answer of the font selection dialog: the font's display name as listed
// ("Sample Sans (TrueType)"), its bare file name, and the file the list found. Empty means nothing
// is chosen; the dialog sets them on OK, and filling its list, Cancel and the font download clear
// them.
const std::string& SelectedFontName();
const std::string& SelectedFontFile();
void setSelectedFont(std::string name, std::string file, std::string path);
// Nothing chosen, as at program start.
void clearSelectedFont();
// The font chosen, when both its name and its file are set.
std::optional<FontChoice> selectedFont();

}  // namespace vorn::download
