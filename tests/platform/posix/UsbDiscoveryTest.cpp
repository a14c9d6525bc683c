#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::posix {
namespace {

using platform::UsbPrinter;
using test::fileBytes;
using test::ScopedEnv;
using test::SysfsTree;
using test::TempDir;
using test::writeFile;

class UsbDiscoveryTest : public testing::Test {
 protected:
  TempDir sys_;
  TempDir dev_;
  ScopedEnv sysfsRoot_{"VORN_SYSFS_ROOT", sys_.path().string()};
  ScopedEnv usbDevDir_{"VORN_USB_DEV_DIR", dev_.path().string()};
  SysfsTree tree_{sys_.path()};

  std::string node(const std::string& name) const { return (dev_.path() / name).string(); }
};

// The maker's printers in node order; a printer of another maker, one with only a path marker
// (PID_067x of another vendor) and a device that is no printer are left out.
TEST_F(UsbDiscoveryTest, ListsTheMakersPrintersInNodeOrder) {
  tree_.addDevice("lp10", "1-4", "1958", "0001", "SN123");  // lp10 sorts before lp2 by name
  tree_.addDevice("lp2", "1-1.2", "067b", "2305");
  tree_.addDevice("lp3", "1-5", "03f0", "0671", "HP1");
  tree_.addDevice("lp4", "1-6", "04b8", "0005", "OTHERVENDOR");
  tree_.addDevice("hiddev0", "1-3", "046d", "c077", "MOUSE1");

  const platform::UsbPrinterList found = PosixPlatform().usbPrinters();
  EXPECT_EQ(found.interfaceCount, 4);
  EXPECT_EQ(found.makers, (std::vector<UsbPrinter>{{node("lp3"), "HP1"}, {node("lp10"), "SN123"}}));
}

TEST_F(UsbDiscoveryTest, EachAskingSeesThePrintersAttachedNow) {
  PosixPlatform platform;
  EXPECT_TRUE(platform.usbPrinters().makers.empty());
  tree_.addDevice("lp0", "2-1", "1958", "0002", "LATE");
  EXPECT_EQ(platform.usbPrinters().makers.size(), 1u);
}

// Separators in a serial number must not split the names the maker's rule reads.
TEST_F(UsbDiscoveryTest, SerialNumbersAreMadeSafe) {
  tree_.addDevice("lp0", "1-1", "1958", "0001", "A#B\\C D");
  EXPECT_EQ(PosixPlatform().usbPrinters().makers,
            (std::vector<UsbPrinter>{{node("lp0"), "A_B_C_D"}}));
}

TEST_F(UsbDiscoveryTest, APrinterFoundOpensItsNode) {
  tree_.addDevice("lp10", "1-4", "1958", "0001", "SN123");
  writeFile(dev_.path() / "lp10", "");
  PosixPlatform platform;
  const auto found = platform.usbPrinters();
  ASSERT_EQ(found.makers.size(), 1u);
  auto opened = platform.open(platform::PortId::usbPrinter(found.makers[0].device));
  ASSERT_NE(opened.device, nullptr);
  const std::vector<std::uint8_t> bytes = {0x1B, 'U', 0x0A};
  EXPECT_EQ(opened.device->startWrite(bytes).state, platform::WriteStart::State::Completed);
  EXPECT_EQ(fileBytes(dev_.path() / "lp10"), bytes);
}

}  // namespace
}  // namespace vorn::posix
