#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/PortChoice.h"

namespace vorn::port {
namespace {

TEST(PortChoice, ItemsInListOrder) {
  std::vector<std::string> expected{"USB", "LPT1"};
  for (int com = 1; com <= 8; ++com) expected.push_back("COM" + std::to_string(com) + " 115200");
  EXPECT_EQ(portItems(), expected);
}

// A chosen item wins; with none chosen, typed text that names an item in any case counts.
TEST(PortChoice, CodeOfAChoiceOrATypedText) {
  struct Case {
    int itemIndex;
    std::string typed;
    int code;
  };
  const std::vector<Case> cases = {
      {0, "", 300},
      {1, "", 0},
      {2, "", 1},
      {9, "", 8},
      {10, "", -1},
      {-1, "", -1},
      {-1, "usb", 300},
      {-1, "lpt1", 0},
      {-1, "com3 115200", 3},
      {-1, "COM8 115200", 8},
      {-1, "COM3", -1},
      {-1, "COM9 115200", -1},
      {-1, "LPT2", -1},
      {-1, " LPT1", -1},
      {1, "COM3 115200", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.itemIndex) + " '" + c.typed + "'");
    EXPECT_EQ(portCodeOfChoice(c.itemIndex, c.typed), c.code);
  }
}

}  // namespace
}  // namespace vorn::port
