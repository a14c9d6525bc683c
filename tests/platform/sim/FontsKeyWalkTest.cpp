#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FontRegistry.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/TempDir.h"

namespace vorn::platform {

void PrintTo(const InstalledFont& font, std::ostream* out) {
  *out << "{" << font.name << ", " << font.file << ", " << font.path << ", " << font.size << "}";
}

namespace {

// The font key of a virtual registry, its files in a folder of the test's own.
class FontsKeyWalkTest : public testing::Test {
 protected:
  FontsKeyWalkTest() { sim.setFontFolder(folder.path().string()); }

  void addFont(const std::string& name, const std::string& file,
               const std::string& key = kFontsKey) {
    sim.simRegistry().setString(key, name, file);
  }
  void writeFont(const std::string& file, std::size_t size) {
    std::ofstream(folder / file, std::ios::binary) << std::string(size, 'f');
  }
  InstalledFont font(const std::string& name, const std::string& file, std::int64_t size) {
    return {name, file, sim.fontFolderPath(file), size};
  }

  test::TempDir folder;
  sim::SimPlatform sim;
};

// The listing rules and the order, on one key that holds every kind of value in a jumbled order.
TEST_F(FontsKeyWalkTest, ListsTrueTypeFilesOfTheFontFolderSortedByNameIgnoringCase) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"Sample Sans (TrueType)", "samples.ttf"},
      {"Sample Collection (TrueType)", "samples.ttc"},
      {"Sample Sans (OpenType)", "samples.otf"},
      {"Sample Open (TrueType)", "sampleo.otf"},
      {"Sample Path (TrueType)", "C:\\Fonts\\samplep.ttf"},
      {"Sample Unix Path (TrueType)", "/usr/share/fonts/sampleu.ttf"},
      {"Sample Empty (TrueType)", ""},
      {"Sample Mixed (TrueType)", "sample.TtF"},
      {"Sample Lower (truetype)", "samplel.ttf"},
      {"TrueType first", "first.ttf"},
      {"alpha (TrueType)", "alpha.ttf"},
      {"Sample Sans Bold (TrueType)", "samplesb.ttf"},
      {"\xc3\x84rger (TrueType)", "aerger.ttf"},
      {"BETA (TrueType)", "beta.ttf"},
  };
  for (const auto& [name, file] : values) addFont(name, file);
  for (const char* file : {"samples.ttf", "sample.TtF", "samplesb.ttf"}) writeFont(file, 5);

  const FontListing listing = sim.installedFonts();

  ASSERT_FALSE(listing.failure);
  const std::vector<InstalledFont> expected = {
      font("alpha (TrueType)", "alpha.ttf", -1),
      font("BETA (TrueType)", "beta.ttf", -1),
      font("Sample Mixed (TrueType)", "sample.TtF", 5),
      font("Sample Sans (TrueType)", "samples.ttf", 5),
      font("Sample Sans Bold (TrueType)", "samplesb.ttf", 5),
      font("TrueType first", "first.ttf", -1),
      font("\xc3\x84rger (TrueType)", "aerger.ttf", -1),
  };
  EXPECT_EQ(listing.fonts, expected);
  EXPECT_EQ(sim.simRegistry().openKeys(), 0);
}

// The size column: the file's length, or -1 for a file that cannot be opened (the row stays).
TEST_F(FontsKeyWalkTest, SizesAreTheFilesLengthsOrMinusOne) {
  addFont("Empty (TrueType)", "empty.ttf");
  addFont("Folder (TrueType)", "folder.ttf");
  addFont("Large (TrueType)", "large.ttf");
  addFont("Missing (TrueType)", "missing.ttf");
  writeFont("empty.ttf", 0);
  writeFont("large.ttf", 70000);
  std::filesystem::create_directory(sim.fontFolderPath("folder.ttf"));

  const FontListing listing = sim.installedFonts();

  ASSERT_FALSE(listing.failure);
  std::vector<std::int64_t> sizes;
  for (const InstalledFont& listed : listing.fonts) sizes.push_back(listed.size);
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{0, -1, 70000, -1}));
}

TEST_F(FontsKeyWalkTest, TheOlderKeyServesOnlyWhenTheFirstIsAbsent) {
  addFont("Old (TrueType)", "old.ttf", kFontsFallbackKey);
  EXPECT_EQ(sim.installedFonts(), (FontListing{{font("Old (TrueType)", "old.ttf", -1)}, {}}));

  sim.simRegistry().addKey(kFontsKey);  // present, and empty
  EXPECT_EQ(sim.installedFonts(), FontListing{});
}

// No list, and no words for why: the caller says "Can't open font".
TEST_F(FontsKeyWalkTest, NeitherKeyGivesNoList) {
  EXPECT_EQ(sim.installedFonts(), FontListing::none());
}

// Every value is read as text, listed or not; one that is not text stops the list with its cause.
TEST_F(FontsKeyWalkTest, AValueThatIsNotTextEndsTheListWithItsCause) {
  addFont("Good (TrueType)", "good.ttf");
  sim.simRegistry().setValue(kFontsKey, "Cache", {1, 2, 3, 4});
  sim.simRegistry().setDword(kFontsKey, "Zahl", 7);
  EXPECT_EQ(sim.installedFonts(), FontListing::unreadable("Invalid data type for 'Cache'"));
  EXPECT_EQ(sim.simRegistry().openKeys(), 0);
}

}  // namespace
}  // namespace vorn::platform
