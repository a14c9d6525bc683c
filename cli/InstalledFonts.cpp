#include "cli/InstalledFonts.h"

#include "platform/Registry.h"

namespace vorn::cli {

std::optional<std::vector<download::FontRow>> installedFonts(platform::Platform& platform,
                                                             std::string& whyNot) {
  try {
    auto rows = download::readFontList(platform);
    if (!rows) whyNot = download::kCantOpenFont;
    return rows;
  } catch (const platform::RegistryError& error) {
    whyNot = std::string(download::kCantOpenFont) + " (" + error.what() + ")";
    return std::nullopt;
  }
}

}  // namespace vorn::cli
