#pragma once

#include <optional>
#include <string>

#include "download/FontChoice.h"
#include "port/PortState.h"

namespace vorn::download {

// The state the program names, from its start to its end: `main` of each program owns one and
// hands it down; a test makes a fresh one.
struct Session {
  // The byte-count text the downloads show in the status bar, "<count> Bytes". Empty at start.
  std::string StatusText;
  // The answer of the font selection dialog: the font's display name as listed ("Sample Sans
  // (TrueType)") and its bare file name. Empty means nothing is chosen; the dialog sets both on
  // OK, and filling its list, Cancel and the font download clear them.
  std::string SelectedFontName;
  std::string SelectedFontFile;
  // The file the list found for it, which the download reads.
  std::string SelectedFontPath;
  // The characters typed on the firmware button since the buffer was last cleared.
  std::string KeyBuffer;
  port::PortState PortState;
  // Set while a printer transfer runs; see TransferGuard.
  bool transferRunning = false;

  void setSelectedFont(const FontChoice& font);
  void clearSelectedFont();
  // The font chosen, when both its name and its file are set.
  std::optional<FontChoice> selectedFont() const;
};

}  // namespace vorn::download
