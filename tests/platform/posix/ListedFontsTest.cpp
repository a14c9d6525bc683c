/*
 * Table-driven tests of listFonts, which turns faces (path, full name, family, style, format) into
 * the display name, file name and path of each listed font. Each Case gives faces in input order
 * and the exact list expected, and a single parameterized test runs them all, named from each
 * description. Together the cases fix the rules: which formats count and what kind each gets, how
 * a name is chosen when some fields are empty, one entry per file, and how a taken name gets a
 * bracketed file name or drops the file.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/posix/ListedFonts.h"

namespace vorn::posix {

// Compares name, file and path, which is all EXPECT_EQ needs for vectors of ListedFont.
bool operator==(const ListedFont& a, const ListedFont& b) {
  return std::tie(a.name, a.file, a.path) == std::tie(b.name, b.file, b.path);
}

void PrintTo(const ListedFont& font, std::ostream* out) {
  *out << "{" << font.name << " = " << font.file << " at " << font.path << "}";
}

namespace {

// A face with only a full name and TrueType outlines; family and style are empty.
FontFace trueType(const std::string& path, const std::string& fullName) {
  return {path, fullName, "", "", "TrueType"};
}

struct Case {
  const char* what;
  std::vector<FontFace> faces;
  std::vector<ListedFont> listed;
};

// In the last case, B.ttf's first face wants Sans, which A.ttf holds, and then Sans [B.ttf], which
// C.ttf holds. /f/B.ttf is dropped along with its Other face, which leaves Other free for
// /g/B.ttf.
const std::vector<Case> kCases = {
    {"TrueType and CFF outlines name their kind",
     {trueType("/f/Sans.ttf", "Sample Sans"), {"/f/Cff.otf", "Sample Sans", "", "", "CFF"}},
     {{"Sample Sans (TrueType)", "Sans.ttf", "/f/Sans.ttf"},
      {"Sample Sans (OpenType)", "Cff.otf", "/f/Cff.otf"}}},
    {"other formats are left out",
     {{"/f/a.pfb", "A", "", "", "Type 1"},
      {"/f/b.pcf.gz", "B", "", "", "PCF"},
      {"/f/c.bdf", "C", "", "", "BDF"},
      {"/f/d.ttf", "D", "", "", ""}},
     {}},
    {"family and style stand in for a missing full name",
     {{"/f/a.ttf", "", "Sample", "Bold", "TrueType"}, {"/f/b.ttf", "", "Other", "", "TrueType"}},
     {{"Sample Bold (TrueType)", "a.ttf", "/f/a.ttf"}, {"Other (TrueType)", "b.ttf", "/f/b.ttf"}}},
    {"the file name stands in for a font without names",
     {{"/f/Odd.v2.ttf", "", "", "", "TrueType"}},
     {{"Odd.v2 (TrueType)", "Odd.v2.ttf", "/f/Odd.v2.ttf"}}},
    {"a collection is listed once, by its first face",
     {trueType("/f/Pair.ttc", "First"), trueType("/f/Pair.ttc", "Second")},
     {{"First (TrueType)", "Pair.ttc", "/f/Pair.ttc"}}},
    {"a variable font is listed once, by its first instance",
     {trueType("/f/Var.ttf", "Var Light"), trueType("/f/Var.ttf", "Var"),
      trueType("/f/Var.ttf", "Var Bold")},
     {{"Var Light (TrueType)", "Var.ttf", "/f/Var.ttf"}}},
    {"two files with one name in different folders are both listed",
     {trueType("/a/X.ttf", "One"), trueType("/b/X.ttf", "Two")},
     {{"One (TrueType)", "X.ttf", "/a/X.ttf"}, {"Two (TrueType)", "X.ttf", "/b/X.ttf"}}},
    {"the same font in two folders is listed twice, the second under its file name",
     {trueType("/a/X.ttf", "One"), trueType("/b/X.ttf", "One")},
     {{"One (TrueType)", "X.ttf", "/a/X.ttf"}, {"One [X.ttf] (TrueType)", "X.ttf", "/b/X.ttf"}}},
    {"a face left out does not hold its file",
     {{"/a/X.ttf", "One", "", "", "BDF"}, trueType("/a/X.ttf", "Two")},
     {{"Two (TrueType)", "X.ttf", "/a/X.ttf"}}},
    {"file names are told apart by case, as the files are",
     {trueType("/a/X.ttf", "One"), trueType("/b/x.ttf", "Two")},
     {{"One (TrueType)", "X.ttf", "/a/X.ttf"}, {"Two (TrueType)", "x.ttf", "/b/x.ttf"}}},
    {"a taken name gets the file name added",
     {trueType("/f/A.ttf", "Sans"), trueType("/f/B.ttf", "Sans"), trueType("/f/C.ttf", "Sans")},
     {{"Sans (TrueType)", "A.ttf", "/f/A.ttf"},
      {"Sans [B.ttf] (TrueType)", "B.ttf", "/f/B.ttf"},
      {"Sans [C.ttf] (TrueType)", "C.ttf", "/f/C.ttf"}}},
    {"names are taken without regard to case",
     {trueType("/f/A.ttf", "Sans"), trueType("/f/B.ttf", "SANS")},
     {{"Sans (TrueType)", "A.ttf", "/f/A.ttf"}, {"SANS [B.ttf] (TrueType)", "B.ttf", "/f/B.ttf"}}},
    {"the kind is part of the name",
     {trueType("/f/A.ttf", "Sans"), {"/f/B.otf", "Sans", "", "", "CFF"}},
     {{"Sans (TrueType)", "A.ttf", "/f/A.ttf"}, {"Sans (OpenType)", "B.otf", "/f/B.otf"}}},
    {"a file whose added name is taken too is left out, with its other faces",
     {trueType("/f/A.ttf", "Sans"), trueType("/f/C.ttf", "Sans [B.ttf]"),
      trueType("/f/B.ttf", "Sans"), trueType("/f/B.ttf", "Other"), trueType("/g/B.ttf", "Other")},
     {{"Sans (TrueType)", "A.ttf", "/f/A.ttf"},
      {"Sans [B.ttf] (TrueType)", "C.ttf", "/f/C.ttf"},
      {"Other (TrueType)", "B.ttf", "/g/B.ttf"}}},
};

// Prints only the description, so a failing case names its rule instead of dumping its faces.
void PrintTo(const Case& rule, std::ostream* out) {
  *out << rule.what;
}

// "a taken name gets ..." becomes "ATakenNameGets...".
std::string caseName(const testing::TestParamInfo<Case>& rule) {
  // Keeps only letters and digits, upper-casing the first one and any that follows a space. Any
  // other character also ends a word start, so "TrueType and CFF" gives "TrueTypeAndCFF".
  std::string name;
  bool wordStart = true;
  for (const char* c = rule.param.what; *c != '\0'; ++c) {
    const auto letter = static_cast<unsigned char>(*c);
    if (std::isalnum(letter)) name += static_cast<char>(wordStart ? std::toupper(letter) : letter);
    wordStart = *c == ' ';
  }
  return name;
}

class ListedFontsTest : public testing::TestWithParam<Case> {};

// Compares whole lists, so order and count matter as much as each entry.
TEST_P(ListedFontsTest, ListsTheFacesByTheRules) {
  EXPECT_EQ(listFonts(GetParam().faces), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Rules, ListedFontsTest, testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace vorn::posix
