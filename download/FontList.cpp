/*
 * Builds the text shown when fonts cannot be listed, adding any cause.
 */
#include "download/FontList.h"

namespace vorn::download {

std::string cantOpenFontText(const std::string& cause) {
  if (cause.empty()) return std::string(kCantOpenFont);
  return std::string(kCantOpenFont) + " (" + cause + ")";
}

}  // namespace vorn::download
