#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "download/FontList.h"
#include "platform/FontRegistry.h"
#include "tests/download/DownloadFixture.h"

namespace vorn::download {
namespace {

using namespace testing_support;

class FontListTest : public DownloadTest {
 protected:
  void addFont(const std::string& name, const std::string& file,
               const std::string& key = platform::kFontsKey) {
    sim.simRegistry().setString(key, name, file);
  }
};

// The listing rules and the order, on one key that holds every kind of value in a jumbled order.
TEST_F(FontListTest, ListsTrueTypeFilesOfTheFontFolderSortedByNameIgnoringCase) {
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
  for (const char* file : {"samples.ttf", "sample.TtF", "samplesb.ttf"})
    writeFile(file, randomImage(5));

  const auto rows = readFontList(sim);

  ASSERT_TRUE(rows);
  const std::vector<FontRow> expected = {
      {"alpha (TrueType)", "alpha.ttf", -1},
      {"BETA (TrueType)", "beta.ttf", -1},
      {"Sample Mixed (TrueType)", "sample.TtF", 5},
      {"Sample Sans (TrueType)", "samples.ttf", 5},
      {"Sample Sans Bold (TrueType)", "samplesb.ttf", 5},
      {"TrueType first", "first.ttf", -1},
      {"\xc3\x84rger (TrueType)", "aerger.ttf", -1},
  };
  EXPECT_EQ(*rows, expected);
  EXPECT_EQ(sim.simRegistry().openKeys(), 0);
}

// The size column: the file's length, or -1 for a file that cannot be opened (the row stays).
TEST_F(FontListTest, SizesAreTheFilesLengthsOrMinusOne) {
  addFont("Empty (TrueType)", "empty.ttf");
  addFont("Folder (TrueType)", "folder.ttf");
  addFont("Large (TrueType)", "large.ttf");
  addFont("Missing (TrueType)", "missing.ttf");
  writeFile("empty.ttf", {});
  writeFile("large.ttf", randomImage(70000));
  std::filesystem::create_directory(sim.fontFilePath("folder.ttf"));

  const auto rows = readFontList(sim);

  ASSERT_TRUE(rows);
  std::vector<std::int64_t> sizes;
  for (const FontRow& row : *rows) sizes.push_back(row.size);
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{0, -1, 70000, -1}));
}

TEST_F(FontListTest, TheOlderKeyServesOnlyWhenTheFirstIsAbsent) {
  addFont("Old (TrueType)", "old.ttf", platform::kFontsFallbackKey);
  const auto fromFallback = readFontList(sim);
  ASSERT_TRUE(fromFallback);
  EXPECT_EQ(*fromFallback, (std::vector<FontRow>{{"Old (TrueType)", "old.ttf", -1}}));

  sim.simRegistry().addKey(platform::kFontsKey);  // present, and empty
  const auto fromFirst = readFontList(sim);
  ASSERT_TRUE(fromFirst);
  EXPECT_TRUE(fromFirst->empty());
}

// The caller says "Can't open font".
TEST_F(FontListTest, NeitherKeyGivesNoList) {
  EXPECT_FALSE(readFontList(sim));
  EXPECT_EQ(kCantOpenFont, "Can't open font");
}

// Every value is read as text, listed or not; one that is not text stops the list.
TEST_F(FontListTest, AValueThatIsNotTextIsAnError) {
  addFont("Good (TrueType)", "good.ttf");
  sim.simRegistry().setValue(platform::kFontsKey, "Cache", {1, 2, 3, 4});
  EXPECT_THROW(readFontList(sim), platform::RegistryError);
  EXPECT_EQ(sim.simRegistry().openKeys(), 0);
}

}  // namespace
}  // namespace vorn::download
