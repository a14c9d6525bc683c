#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "download/FontList.h"

namespace vorn::download {
namespace {

// Without words from the system the operator reads the plain text; with them, they follow.
TEST(FontList, CantOpenFontTellsTheSystemsCauseWhenThereIsOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Can't open font"},
      {"Invalid data type for 'Cache'", "Can't open font (Invalid data type for 'Cache')"},
  };
  for (const auto& [cause, told] : cases) EXPECT_EQ(cantOpenFontText(cause), told) << cause;
}

}  // namespace
}  // namespace vorn::download
