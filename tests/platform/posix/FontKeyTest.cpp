/*
 * Checks the fonts registry key that PosixPlatform shows on a POSIX system. Each value maps a
 * display name, which ends in a kind suffix, to a bare file name, and fontFilePath turns such a
 * file name back into a full path. The fixture fills a FontFolder with renamed copies of DejaVu
 * fonts, and its platform lists those. The machine test instead runs with FONTCONFIG_FILE unset.
 * After changing the folder, the tests open the key again: each opening takes a fresh listing,
 * while a key that is already open keeps the values it read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FontRegistry.h"
#include "platform/posix/PosixPlatform.h"
#include "platform/registry/UsbPrinterKeys.h"
#include "tests/support/FontFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::posix {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::FontFolder;
using test::kDejaVuFolder;
using test::ScopedEnv;
using test::TempDir;

using Values = std::vector<std::pair<std::string, std::string>>;  // name, text

// Returns the key's values as name/text pairs in the key's own order. An absent key gives an empty
// list. textValue is dereferenced for each name, so every listed name is expected to carry text.
Values fontKeyValues(PosixPlatform& platform) {
  auto key = platform.registry().openLocalMachine(platform::kFontsKey);
  Values values;
  if (!key) return values;
  for (const auto& name : key->valueNames()) values.emplace_back(name, *key->textValue(name));
  return values;
}

// Exact, case-sensitive match on both name and text, unlike the key's own lookups, which ignore
// case.
bool listsValue(const Values& values, const std::string& name, const std::string& text) {
  return std::find(values.begin(), values.end(), std::pair(name, text)) != values.end();
}

// Fonts under names of their own, so that a file name shows which font it is; the folder holds
// every case that the key sorts out (a collection, a bitmap font, a second file with the name of
// the first, a second font with the name of the first).
class FontKeyTest : public testing::Test {
 protected:
  // Twin.ttf holds the same font as Alpha.ttf, and sub/Alpha.ttf has Alpha.ttf's file name but a
  // different font. Between them they exercise both ways a name can be taken.
  FontKeyTest() {
    folder_.addDejaVu("DejaVuSans.ttf", "Alpha.ttf");
    folder_.addDejaVu("DejaVuSerif-Bold.ttf", "Beta.ttf");
    folder_.addCollection({"DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf"}, "Pair.ttc");
    folder_.addText("Tiny.bdf", test::kBitmapFont);
    folder_.addDejaVu("DejaVuSans.ttf", "Twin.ttf");
    folder_.addDejaVu("DejaVuSansMono.ttf", "sub/Alpha.ttf");
  }

  // Declared before platform_, so the folder is built before the platform and destroyed after it.
  FontFolder folder_;
  PosixPlatform platform_;
};

TEST_F(FontKeyTest, ListsEachFontFileOnceInTheOrderFontconfigFindsThem) {
  EXPECT_EQ(fontKeyValues(platform_), (Values{
                                          {"DejaVu Sans (TrueType)", "Alpha.ttf"},
                                          {"DejaVu Serif Bold (TrueType)", "Beta.ttf"},
                                          {"DejaVu Sans Mono Bold (TrueType)", "Pair.ttc"},
                                          {"DejaVu Sans [Twin.ttf] (TrueType)", "Twin.ttf"},
                                      }));
}

// value returns the raw bytes including a terminating zero, while textValue returns the text
// without it. Lookups ignore case but need the whole name, kind suffix included. The key has no
// subkeys, so index 0 yields nothing.
TEST_F(FontKeyTest, ValuesAreZeroEndedTextFoundWithoutRegardToCase) {
  auto key = platform_.registry().openLocalMachine(platform::kFontsKey);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->value("DejaVu Serif Bold (TrueType)"),
            (std::vector<std::uint8_t>{'B', 'e', 't', 'a', '.', 't', 't', 'f', 0}));
  EXPECT_EQ(key->textValue("dejavu serif bold (truetype)"), "Beta.ttf");
  EXPECT_EQ(key->textValue("DejaVu Serif Bold"), std::nullopt);
  // Tiny.bdf is left out of the listing, so no name exists for it under any kind.
  EXPECT_EQ(key->value("Tiny Regular (TrueType)"), std::nullopt);
  EXPECT_EQ(key->subkeyCount(), 0u);
  EXPECT_EQ(key->subkeyName(0), std::nullopt);
}

// A listed name leads to the file the key lists; any other name to a path in the font folder
// that cannot be read.
TEST_F(FontKeyTest, FontFilePathLeadsToTheListedFileOnly) {
  // A name leads into the folder only when the key lists it with exactly that case. Anything else
  // becomes /usr/share/fonts plus the name's last component, e.g. ../../../etc/passwd gives
  // /usr/share/fonts/passwd.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Alpha.ttf", folder_.path("Alpha.ttf")},
      {"Pair.ttc", folder_.path("Pair.ttc")},
      {"Twin.ttf", folder_.path("Twin.ttf")},
      {"Tiny.bdf", "/usr/share/fonts/Tiny.bdf"},
      {"alpha.ttf", "/usr/share/fonts/alpha.ttf"},
      {"Missing.ttf", "/usr/share/fonts/Missing.ttf"},
      {"../../../etc/passwd", "/usr/share/fonts/passwd"},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform_.fontFilePath(name), path);
  }
  // Confirms the path leads to the copied bytes of DejaVuSans.ttf, not just to a plausible name.
  EXPECT_EQ(fileBytes(platform_.fontFilePath("Alpha.ttf")),
            fileBytes((kDejaVuFolder / "DejaVuSans.ttf").string()));
}

// before is opened, and so read, while Beta.ttf still exists. After the removal the next listing
// holds three values, and Beta.ttf resolves to a path that does not exist.
TEST_F(FontKeyTest, AFontRemovedAfterAListingIsGoneFromTheNextOne) {
  auto before = platform_.registry().openLocalMachine(platform::kFontsKey);
  folder_.remove("Beta.ttf");
  auto after = fontKeyValues(platform_);
  EXPECT_FALSE(listsValue(after, "DejaVu Serif Bold (TrueType)", "Beta.ttf"));
  EXPECT_EQ(after.size(), 3u);
  EXPECT_FALSE(fs::exists(platform_.fontFilePath("Beta.ttf")));
  // A key already open keeps what it read.
  EXPECT_EQ(before->textValue("DejaVu Serif Bold (TrueType)"), "Beta.ttf");
}

// The first listing is taken before Gamma.ttf exists, so the second listing must look at the
// folder again to find it.
TEST_F(FontKeyTest, AFontAddedAfterAListingShowsInTheNextOne) {
  (void)fontKeyValues(platform_);
  folder_.addDejaVu("DejaVuSansCondensed.ttf", "Gamma.ttf");
  EXPECT_TRUE(
      listsValue(fontKeyValues(platform_), "DejaVu Sans Condensed (TrueType)", "Gamma.ttf"));
  EXPECT_EQ(platform_.fontFilePath("Gamma.ttf"), folder_.path("Gamma.ttf"));
}

// With the first of two same-named files gone, the name belongs to the other one.
TEST_F(FontKeyTest, TheSecondFileOfANameIsListedOnceTheFirstIsGone) {
  // With Alpha.ttf gone, sub/Alpha.ttf is the only file of that name, so it is listed under its
  // own font and fontFilePath leads into sub.
  folder_.remove("Alpha.ttf");
  auto values = fontKeyValues(platform_);
  EXPECT_TRUE(listsValue(values, "DejaVu Sans Mono (TrueType)", "Alpha.ttf"));
  // The twin no longer collides with anything.
  EXPECT_TRUE(listsValue(values, "DejaVu Sans (TrueType)", "Twin.ttf"));
  EXPECT_EQ(platform_.fontFilePath("Alpha.ttf"), folder_.path("sub/Alpha.ttf"));
}

// Key paths match without regard to case. The fallback key, the parent of the fonts key and the
// USB printer key all fail to open.
TEST_F(FontKeyTest, OnlyTheFirstFontKeyExists) {
  const auto& registry = platform_.registry();
  EXPECT_NE(registry.openLocalMachine("software\\microsoft\\WINDOWS NT\\currentversion\\fonts"),
            nullptr);
  EXPECT_EQ(registry.openLocalMachine(platform::kFontsFallbackKey), nullptr);
  EXPECT_EQ(registry.openLocalMachine("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"), nullptr);
  EXPECT_EQ(registry.openLocalMachine(platform::kUsbPrintInterfaceClassKey), nullptr);
}

// Needs DejaVu installed in kDejaVuFolder. It checks only that these four are among the values and
// that each file name resolves into that folder.
TEST(MachineFontKeyTest, ListsTheInstalledDejaVuFonts) {
  ScopedEnv machineConfig("FONTCONFIG_FILE", std::nullopt);
  PosixPlatform platform;
  const auto values = fontKeyValues(platform);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DejaVu Sans (TrueType)", "DejaVuSans.ttf"},
      {"DejaVu Sans Bold (TrueType)", "DejaVuSans-Bold.ttf"},
      {"DejaVu Sans Mono (TrueType)", "DejaVuSansMono.ttf"},
      {"DejaVu Serif Condensed Italic (TrueType)", "DejaVuSerifCondensed-Italic.ttf"},
  };
  for (const auto& [name, file] : expected) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(listsValue(values, name, file));
    EXPECT_EQ(platform.fontFilePath(file), (kDejaVuFolder / file).string());
  }
}

}  // namespace
}  // namespace vorn::posix
