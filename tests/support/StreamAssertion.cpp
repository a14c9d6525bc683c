/*
 * Builds the failure message for the stream assertions: equal streams pass at once; otherwise it
 * gives both sizes, the offset where they first differ and each stream decoded and rendered as
 * text, cut to its first lines.
 */
#include "tests/support/StreamAssertion.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "decode/RenderText.h"
#include "decode/StreamDecoder.h"

namespace vorn::test {

namespace {

// A random image decodes into many small frames; the first lines tell enough.
constexpr std::size_t kLinesShown = 40;

std::string decoded(const Bytes& stream) {
  std::istringstream text(decode::renderText(decode::decodeStream(stream)));
  std::string shown;
  std::size_t lines = 0;
  // Every line is counted but only the first 40 are kept: 55 lines show 40, then "... 15 more".
  for (std::string line; std::getline(text, line); ++lines) {
    if (lines < kLinesShown) shown += "    " + line + "\n";
  }
  if (lines > kLinesShown) shown += "    ... " + std::to_string(lines - kLinesShown) + " more\n";
  return shown;
}

// When one stream is a prefix of the other, the offset is the shorter length: 3 and 5 bytes give
// 3.
std::size_t firstDifference(const Bytes& a, const Bytes& b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                  a.begin());
}

}  // namespace

testing::AssertionResult streamsEqual(const char* expectedExpression, const char* actualExpression,
                                      const Bytes& expected, const Bytes& actual) {
  if (expected == actual) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << actualExpression << " (" << actual.size() << " bytes) is not " << expectedExpression
         << " (" << expected.size() << " bytes); they part at offset "
         << firstDifference(expected, actual) << "\n  expected, decoded:\n"
         << decoded(expected) << "  actual, decoded:\n"
         << decoded(actual);
}

}  // namespace vorn::test
