/*
 * Turns the platform's font listing into a FontList: the fonts when they were listed, else no
 * fonts and the failure worded by cantOpenFontText.
 */
#include "cli/InstalledFonts.h"

#include "download/FontList.h"

namespace vorn::cli {

FontList installedFonts(platform::Platform& platform) {
  platform::FontListing listing = platform.installedFonts();
  if (listing.failure) return {std::nullopt, download::cantOpenFontText(*listing.failure)};
  return {std::move(listing.fonts), {}};
}

}  // namespace vorn::cli
