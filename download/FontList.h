#pragma once

#include <string>
#include <string_view>

namespace vorn::download {

inline constexpr std::string_view kCantOpenFont = "Can't open font";

// What the operator is told when the installed fonts cannot be listed: "Can't open font", with
// the system's words for why in parentheses when it gave any.
std::string cantOpenFontText(const std::string& cause);

}  // namespace vorn::download
