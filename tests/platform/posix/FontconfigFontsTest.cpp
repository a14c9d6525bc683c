/*
 * Checks installedFonts, the listing PosixPlatform builds from Fontconfig, where each entry
 * carries a display name, a bare file name, a full path and a size. The fixture folder and the
 * machine test mirror the font key tests. Here, however, files that share a file name in different
 * folders are both kept, each with its own path, and the list comes sorted by display name.
 * listedFonts also fails the calling test whenever a listing reports failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/FontRegistry.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/support/FontFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::platform {

// Lets gtest print an InstalledFont in failure messages. It is found by argument-dependent lookup,
// so it sits in the type's namespace.
void PrintTo(const InstalledFont& font, std::ostream* out) {
  *out << "{" << font.name << ", " << font.file << ", " << font.path << ", " << font.size << "}";
}

}  // namespace vorn::platform

namespace vorn::posix {
namespace {

namespace fs = std::filesystem;
using platform::InstalledFont;
using test::FontFolder;
using test::kDejaVuFolder;
using test::ScopedEnv;
using test::TempDir;

// EXPECT rather than ASSERT, so a failed listing is recorded but its fonts still reach the caller.
std::vector<InstalledFont> listedFonts(PosixPlatform& platform) {
  const platform::FontListing listing = platform.installedFonts();
  EXPECT_FALSE(listing.failure);
  return listing.fonts;
}

// Expected sizes come from the DejaVu originals, since each fixture file is a byte copy of one.
// fs::file_size throws if the original is missing.
std::int64_t dejaVuSize(const std::string& dejaVuFile) {
  return static_cast<std::int64_t>(fs::file_size(kDejaVuFolder / dejaVuFile));
}

// Matches name and full path only; file name and size are not compared.
bool listsFont(const std::vector<InstalledFont>& fonts, const std::string& name,
               const std::string& path) {
  return std::any_of(fonts.begin(), fonts.end(), [&](const InstalledFont& font) {
    return font.name == name && font.path == path;
  });
}

// Fonts under names of their own, so that a file name shows which font it is; the folder holds
// every case that the list sorts out (a collection, a bitmap font, a second font with the name of
// the first, a second file with the name of the first in a subfolder).
class FontconfigFontsTest : public testing::Test {
 protected:
  FontconfigFontsTest() {
    folder_.addDejaVu("DejaVuSans.ttf", "Alpha.ttf");
    folder_.addDejaVu("DejaVuSerif-Bold.ttf", "Beta.ttf");
    folder_.addCollection({"DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf"}, "Pair.ttc");
    folder_.addText("Tiny.bdf", test::kBitmapFont);
    folder_.addDejaVu("DejaVuSans.ttf", "Twin.ttf");
    folder_.addDejaVu("DejaVuSansMono.ttf", "sub/Alpha.ttf");
  }

  // Builds one expected entry. in is the file's place under the folder, and dejaVuFile names the
  // original whose size it must have.
  InstalledFont font(const std::string& name, const std::string& file, const std::string& in,
                     const std::string& dejaVuFile) {
    return {name, file, folder_.path(in), dejaVuSize(dejaVuFile)};
  }

  FontFolder folder_;
  PosixPlatform platform_;
};

// Pair.ttc and Tiny.bdf are absent, and sub/Alpha.ttf appears under its own font beside Alpha.ttf.
// Ordering by display name puts Mono before Twin and Serif last.
TEST_F(FontconfigFontsTest, ListsEachTrueTypeFileWithItsPathSortedByName) {
  EXPECT_EQ(
      listedFonts(platform_),
      (std::vector<InstalledFont>{
          font("DejaVu Sans (TrueType)", "Alpha.ttf", "Alpha.ttf", "DejaVuSans.ttf"),
          font("DejaVu Sans Mono (TrueType)", "Alpha.ttf", "sub/Alpha.ttf", "DejaVuSansMono.ttf"),
          font("DejaVu Sans [Twin.ttf] (TrueType)", "Twin.ttf", "Twin.ttf", "DejaVuSans.ttf"),
          font("DejaVu Serif Bold (TrueType)", "Beta.ttf", "Beta.ttf", "DejaVuSerif-Bold.ttf"),
      }));
}

// Each leads to its own file, even when both hold the same font.
TEST_F(FontconfigFontsTest, TwoFilesOfOneNameInDifferentFoldersAreBothListed) {
  // other/Beta.ttf holds the same font as Beta.ttf, so it gets the file name in brackets while
  // keeping its own path.
  folder_.addDejaVu("DejaVuSerif-Bold.ttf", "other/Beta.ttf");
  const auto fonts = listedFonts(platform_);
  EXPECT_TRUE(listsFont(fonts, "DejaVu Serif Bold (TrueType)", folder_.path("Beta.ttf")));
  EXPECT_TRUE(
      listsFont(fonts, "DejaVu Serif Bold [Beta.ttf] (TrueType)", folder_.path("other/Beta.ttf")));
  EXPECT_TRUE(listsFont(fonts, "DejaVu Sans (TrueType)", folder_.path("Alpha.ttf")));
  EXPECT_TRUE(listsFont(fonts, "DejaVu Sans Mono (TrueType)", folder_.path("sub/Alpha.ttf")));
}

TEST_F(FontconfigFontsTest, AFontRemovedAfterAListingIsGoneFromTheNextOne) {
  (void)listedFonts(platform_);
  folder_.remove("Beta.ttf");
  const auto after = listedFonts(platform_);
  EXPECT_FALSE(listsFont(after, "DejaVu Serif Bold (TrueType)", folder_.path("Beta.ttf")));
  // Four entries before the removal, three after.
  EXPECT_EQ(after.size(), 3u);
}

TEST_F(FontconfigFontsTest, AFontAddedAfterAListingShowsInTheNextOne) {
  (void)listedFonts(platform_);
  folder_.addDejaVu("DejaVuSansCondensed.ttf", "Gamma.ttf");
  EXPECT_TRUE(listsFont(listedFonts(platform_), "DejaVu Sans Condensed (TrueType)",
                        folder_.path("Gamma.ttf")));
}

// DejaVu must be installed in kDejaVuFolder, and each listed path must be the full path there.
TEST(MachineFontsTest, ListsTheInstalledDejaVuFonts) {
  ScopedEnv machineConfig("FONTCONFIG_FILE", std::nullopt);
  PosixPlatform platform;
  const auto fonts = listedFonts(platform);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DejaVu Sans (TrueType)", "DejaVuSans.ttf"},
      {"DejaVu Sans Bold (TrueType)", "DejaVuSans-Bold.ttf"},
      {"DejaVu Sans Mono (TrueType)", "DejaVuSansMono.ttf"},
      {"DejaVu Serif Condensed Italic (TrueType)", "DejaVuSerifCondensed-Italic.ttf"},
  };
  for (const auto& [name, file] : expected) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(listsFont(fonts, name, (kDejaVuFolder / file).string()));
  }
}

}  // namespace
}  // namespace vorn::posix
