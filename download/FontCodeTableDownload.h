#pragma once

#include <string>
#include <string_view>

#include "download/OperatorWindow.h"
#include "download/Outcome.h"

namespace vorn::download {

inline constexpr std::string_view kFontCodeTableFilter = "*.bin (Font Code Table)|*.bin|*.* |*.*";

// The name a table goes under: its file name without folder and last extension ("my.table.bin"
// gives "my.table", ".bin" gives "").
std::string tableName(std::string_view path);

// The "Download Font Code Table" button: a chosen file under the slot that `slotText` names
// ("TA" to "TZ", any case); any other text is refused before anything is opened.
Outcome downloadFontCodeTable(const OperatorWindow& window, std::string_view slotText);

}  // namespace vorn::download
