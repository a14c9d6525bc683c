#pragma once

#include <string_view>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::download {

// The "Download True Type Font" button: the operator picks an installed TrueType font in the font
// selection dialog, and it goes to the slot that `slotText` names ("TA" to "TZ", any case). Any
// other slot text is refused before the dialog shows; while another transfer runs, nothing
// happens. The selection is cleared on every way out.
Outcome downloadTrueTypeFont(const OperatorWindow& window, std::string_view slotText);

// Sends `font` to the slot that `slotText` names: CR LF "~H,TTF,<letter><display name>,<size>" CR
// one byte per write after 50 ms, then the font file in 512-byte packets, its last bytes one by
// one. The file sent is the one the font list found (`font.path`).
Outcome downloadTrueTypeFont(const OperatorWindow& window, std::string_view slotText,
                             const FontChoice& font);

}  // namespace vorn::download
