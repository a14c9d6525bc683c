#include "cli/InstalledFonts.h"

#include "download/FontList.h"

namespace vorn::cli {

std::optional<std::vector<platform::InstalledFont>> installedFonts(platform::Platform& platform,
                                                                   std::string& whyNot) {
  platform::FontListing listing = platform.installedFonts();
  if (listing.failure) {
    whyNot = download::cantOpenFontText(*listing.failure);
    return std::nullopt;
  }
  return std::move(listing.fonts);
}

}  // namespace vorn::cli
