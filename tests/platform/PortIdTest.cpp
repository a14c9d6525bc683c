/*
 * Checks how PortId reads the connection port list's texts and how it names ports back. The first
 * test runs a table of texts through parsePortName, where SpeedLabel says whether a serial entry
 * must carry its speed. The second checks name() and choiceText() for USB, parallel, serial and
 * path ports.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/PortId.h"

namespace vorn::platform {
namespace {

// The list's texts in any case; a serial port without its speed only where that is allowed.
TEST(PortId, ParsedFromTheNamesTheListShows) {
  // One row: the text, whether a serial speed is required, and the port expected, with nullopt
  // meaning the text is rejected.
  struct Case {
    std::string text;
    SpeedLabel speedLabel;
    std::optional<PortId> port;
  };
  // Case does not matter, but COM0, COM9, a leading zero, a speed other than 115200, a leading
  // space and the empty text are rejected; "COM3" alone fails under Required yet gives serial(3)
  // under Optional.
  const std::vector<Case> cases = {
      {"USB", SpeedLabel::Required, PortId::usb()},
      {"usb", SpeedLabel::Required, PortId::usb()},
      {"lpt1", SpeedLabel::Required, PortId::parallel()},
      {"COM3 115200", SpeedLabel::Required, PortId::serial(3)},
      {"com8 115200", SpeedLabel::Required, PortId::serial(8)},
      {"COM3", SpeedLabel::Required, std::nullopt},
      {"COM3", SpeedLabel::Optional, PortId::serial(3)},
      {"COM3 115200", SpeedLabel::Optional, PortId::serial(3)},
      {"COM9", SpeedLabel::Optional, std::nullopt},
      {"COM0", SpeedLabel::Optional, std::nullopt},
      {"COM03", SpeedLabel::Optional, std::nullopt},
      {"COM3 9600", SpeedLabel::Optional, std::nullopt},
      {"COM", SpeedLabel::Optional, std::nullopt},
      {"LPT2", SpeedLabel::Optional, std::nullopt},
      {" LPT1", SpeedLabel::Optional, std::nullopt},
      {"", SpeedLabel::Optional, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsePortName(c.text, c.speedLabel), c.port);
  }
}

// A USB printer device path still names itself "USB", while a path port shows its path as both
// name and choice text.
TEST(PortId, NamedTheSameWayEverywhere) {
  EXPECT_EQ(PortId::usb().name(), "USB");
  EXPECT_EQ(PortId::usbPrinter("/dev/usb/lp0").name(), "USB");
  EXPECT_EQ(PortId::parallel().choiceText(), "LPT1");
  EXPECT_EQ(PortId::serial(3).name(), "COM3");
  EXPECT_EQ(PortId::serial(3).choiceText(), "COM3 115200");
  EXPECT_EQ(PortId::path("/tmp/capture.prn").name(), "/tmp/capture.prn");
  EXPECT_EQ(PortId::path("/tmp/capture.prn").choiceText(), "/tmp/capture.prn");
}

}  // namespace
}  // namespace vorn::platform
