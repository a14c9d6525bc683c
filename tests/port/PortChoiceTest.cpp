/*
 * Checks the port list offered to the user and how a choice maps to a port. The list is USB, LPT1,
 * then COM1 to COM8 at 115200, so index 0 is USB, 1 is LPT1 and index n from 2 to 9 is COM(n-1);
 * indexes outside 0 to 9 give no port. With index -1 the typed text must equal an item, ignoring
 * case, with nothing added or left out, and a valid index wins over any typed text.
 */
#include <gtest/gtest.h>

#include <optional>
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
TEST(PortChoice, PortOfAChoiceOrATypedText) {
  using platform::PortId;
  struct Case {
    int itemIndex;
    std::string typed;
    std::optional<PortId> port;
  };
  const std::vector<Case> cases = {
      {0, "", PortId::usb()},
      {1, "", PortId::parallel()},
      {2, "", PortId::serial(1)},
      {9, "", PortId::serial(8)},
      {10, "", std::nullopt},
      {-1, "", std::nullopt},
      {-1, "usb", PortId::usb()},
      {-1, "lpt1", PortId::parallel()},
      {-1, "com3 115200", PortId::serial(3)},
      {-1, "COM8 115200", PortId::serial(8)},
      {-1, "COM3", std::nullopt},
      {-1, "COM9 115200", std::nullopt},
      {-1, "LPT2", std::nullopt},
      {-1, " LPT1", std::nullopt},
      {1, "COM3 115200", PortId::parallel()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.itemIndex) + " '" + c.typed + "'");
    EXPECT_EQ(portOfChoice(c.itemIndex, c.typed), c.port);
  }
}

}  // namespace
}  // namespace vorn::port
