/*
 * Checks three case-insensitive comparisons (equal, starts-with and contains) through one table of
 * function pointers. The rows cover empty texts, length mismatches, the ASCII neighbours of
 * letters and bytes above 127. A second test checks that a Turkish process locale leaves their
 * results unchanged.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextCase.h"

namespace vorn::platform {
namespace {

using Compare = bool (*)(std::string_view, std::string_view);

// The comparison under test is held as a plain function pointer, so all three functions can share
// one table.
struct CaseRow {
  const char* name;
  Compare compare;
  std::string_view text;
  std::string_view other;
  bool expected;
};

TEST(TextCase, ComparesAsciiLettersWithoutRegardToCase) {
  const std::vector<CaseRow> rows = {
      {"equal, mixed case", equalsIgnoringCase, "\\\\?\\usb#Vid_1958", "\\\\?\\USB#VID_1958", true},
      {"equal, both empty", equalsIgnoringCase, "", "", true},
      {"equal, a longer text is no match", equalsIgnoringCase, "COM1", "COM12", false},
      {"equal, a shorter text is no match", equalsIgnoringCase, "COM12", "COM1", false},
      // Neighbours of the letters in the code table differ by the same bit as the cases do.
      {"equal, '@' is not '`'", equalsIgnoringCase, "@", "`", false},
      {"equal, '[' is not '{'", equalsIgnoringCase, "[", "{", false},
      {"equal, bytes above ASCII are not folded", equalsIgnoringCase, "\xE9", "\xC9", false},
      {"starts, mixed case", startsWithIgnoringCase, "com12", "COM", true},
      {"starts, the whole text", startsWithIgnoringCase, "lpt1", "LPT1", true},
      {"starts, text shorter than the prefix", startsWithIgnoringCase, "CO", "COM", false},
      {"starts, prefix elsewhere in the text", startsWithIgnoringCase, "XCOM1", "COM", false},
      {"starts, empty prefix", startsWithIgnoringCase, "COM1", "", true},
      {"contains, mixed case in the middle", containsIgnoringCase, "##?#usb#vid_1958&pid_0001#abc",
       "VID_1958&PID_0001#ABC", true},
      {"contains, at the end", containsIgnoringCase, "USB#VID_1958", "vid_1958", true},
      {"contains, part longer than the text", containsIgnoringCase, "VID", "VID_", false},
      {"contains, absent", containsIgnoringCase, "VID_1958", "VID_1959", false},
      {"contains, empty part in a text", containsIgnoringCase, "VID", "", true},
      {"contains, empty part in the empty text", containsIgnoringCase, "", "", true},
      {"contains, part in the empty text", containsIgnoringCase, "", "V", false},
  };
  // SCOPED_TRACE tags any failure with the row's name, which is the only thing that tells the rows
  // apart in the output.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.compare(row.text, row.other), row.expected);
  }
}

// The window toolkit sets the process locale from the environment; in a Turkish one the C library
// folds 'i' to a letter other than 'I', which must not hide "usbprint" from "USBPRINT".
TEST(TextCase, IgnoresTheProcessLocale) {
  // The current locale name is copied into a std::string because the text setlocale returns may be
  // overwritten by the next setlocale call.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // Either spelling of the Turkish locale is enough; with neither installed the test is skipped
  // rather than failed.
  if (!std::setlocale(LC_ALL, "tr_TR.ISO-8859-9") && !std::setlocale(LC_ALL, "tr_TR.UTF-8")) {
    GTEST_SKIP() << "no Turkish locale installed";
  }
  const bool equal = equalsIgnoringCase("usbprint", "USBPRINT");
  const bool starts = startsWithIgnoringCase("vid_1958", "VID");
  const bool contains = containsIgnoringCase("##?#usb#vid_1958", "VID_1958");
  // The results are taken first and the locale is restored before any check, so the tests that
  // follow run under the saved locale whatever these checks find.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(equal);
  EXPECT_TRUE(starts);
  EXPECT_TRUE(contains);
}

}  // namespace
}  // namespace vorn::platform
