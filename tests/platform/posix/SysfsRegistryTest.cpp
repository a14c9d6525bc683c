/*
 * Tests how SysfsRegistry presents the printers of a fake sysfs tree as registry keys: a class key
 * with one subkey per printer, and a driver list key with a four-byte Count and one numbered text
 * value per printer. Two environment variables point the sysfs root and the device-node folder at
 * temporary folders. The tree is written there through SysfsTree, and each openLocalMachine reads
 * it again. Key paths match regardless of letter case, and only these two keys exist.
 * PosixPlatform maps an interface name from the class key back to the matching node in the device
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/UsbPrinterRegistry.h"
#include "platform/posix/PosixPlatform.h"
#include "platform/posix/SysfsRegistry.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::posix {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::ScopedEnv;
using test::SysfsTree;
using test::TempDir;
using test::writeFile;

const std::string& kClassKey = platform::kUsbPrintInterfaceClassKey;
const std::string& kDriverKey = platform::kUsbPrintDriverListKey;

// Registry text values carry a terminating NUL, so "AB" becomes {'A', 'B', 0}.
std::vector<std::uint8_t> text(const std::string& s) {
  std::vector<std::uint8_t> data(s.begin(), s.end());
  data.push_back(0);
  return data;
}

// The temporary folders come first, the variables that point at them next, and the tree and the
// registry last, so both of those see the redirected paths.
class SysfsRegistryTest : public testing::Test {
 protected:
  TempDir sys_;
  TempDir dev_;
  ScopedEnv sysfsRoot_{"VORN_SYSFS_ROOT", sys_.path().string()};
  ScopedEnv usbDevDir_{"VORN_USB_DEV_DIR", dev_.path().string()};
  SysfsTree tree_{sys_.path()};
  SysfsRegistry registry_;

  // Two of the nodes are printers and hiddev0 is not. lp2 has no serial number.
  void addTwoPrintersAndAMouse() {
    // lp10 sorts before lp2 by name but comes after it by number.
    tree_.addDevice("lp10", "1-4", "1958", "0001", "SN123");
    tree_.addDevice("lp2", "1-1.2", "067b", "2305");
    tree_.addDevice("hiddev0", "1-3", "046d", "c077", "MOUSE1");
  }
};

TEST_F(SysfsRegistryTest, InterfaceClassKeyListsEachPrinterInNodeOrder) {
  addTwoPrintersAndAMouse();
  auto key = registry_.openLocalMachine(kClassKey);
  ASSERT_NE(key, nullptr);
  // Only the two lp nodes count, ordered by node number, so lp2 comes before lp10. The vendor and
  // product hex are upper-cased (067b becomes 067B), and lp2 has no serial, so its port path 1-1.2
  // stands in.
  EXPECT_EQ(key->subkeyCount(), 2u);
  EXPECT_EQ(key->subkeyName(0),
            "##?#USB#VID_067B&PID_2305#1-1.2#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}");
  EXPECT_EQ(key->subkeyName(1),
            "##?#USB#VID_1958&PID_0001#SN123#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}");
  // An index past the last subkey gives nullopt, not an error.
  EXPECT_EQ(key->subkeyName(2), std::nullopt);
}

TEST_F(SysfsRegistryTest, DriverListKeyCountsAndNamesEachPrinter) {
  addTwoPrintersAndAMouse();
  auto key = registry_.openLocalMachine(kDriverKey);
  ASSERT_NE(key, nullptr);
  // Count is four bytes with the low byte first, so 2 gives {2, 0, 0, 0}. The numbered values
  // follow the same order as the class key, with backslashes as separators.
  EXPECT_EQ(key->value("Count"), (std::vector<std::uint8_t>{2, 0, 0, 0}));
  EXPECT_EQ(key->value("0"), text("USB\\VID_067B&PID_2305\\1-1.2"));
  EXPECT_EQ(key->value("1"), text("USB\\VID_1958&PID_0001\\SN123"));
  EXPECT_EQ(key->value("2"), std::nullopt);
  EXPECT_EQ(key->subkeyCount(), 0u);
}

// Path matching ignores case. The usbprint key without its enum part, and any unrelated path, open
// to null.
TEST_F(SysfsRegistryTest, KeyPathsIgnoreCaseAndNoOtherKeyExists) {
  EXPECT_NE(registry_.openLocalMachine("system\\currentcontrolset\\CONTROL\\deviceclasses\\"
                                       "{28D78FAD-5A12-11D1-AE5B-0000F803A8C2}"),
            nullptr);
  EXPECT_NE(registry_.openLocalMachine("system\\currentcontrolset\\SERVICES\\USBPRINT\\enum"),
            nullptr);
  EXPECT_EQ(registry_.openLocalMachine("SYSTEM\\CurrentControlSet\\services\\usbprint"), nullptr);
  EXPECT_EQ(registry_.openLocalMachine("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"),
            nullptr);
}

TEST_F(SysfsRegistryTest, NoPrintersGiveEmptyKeys) {
  // With the sysfs root pointing at a folder that does not exist, both keys still open, empty,
  // with a count of zero.
  ScopedEnv noSysfs("VORN_SYSFS_ROOT", sys_ / "absent");
  auto classKey = registry_.openLocalMachine(kClassKey);
  ASSERT_NE(classKey, nullptr);
  EXPECT_EQ(classKey->subkeyCount(), 0u);
  auto driverKey = registry_.openLocalMachine(kDriverKey);
  ASSERT_NE(driverKey, nullptr);
  EXPECT_EQ(driverKey->value("Count"), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(SysfsRegistryTest, EachOpenSeesThePrintersAttachedNow) {
  // Nothing is cached between opens: a printer added after one open appears in the next.
  EXPECT_EQ(registry_.openLocalMachine(kClassKey)->subkeyCount(), 0u);
  tree_.addDevice("lp0", "2-1", "1958", "0002", "LATE");
  EXPECT_EQ(registry_.openLocalMachine(kClassKey)->subkeyCount(), 1u);
}

// A serial number may hold characters that separate the parts of the names; they must not let
// the printer's names fall apart.
TEST_F(SysfsRegistryTest, SerialNumbersAreMadeSafeForTheNames) {
  // The serial holds '#', '\\' and a space. Each must become '_' in both names, because '#' and
  // '\\' separate the parts of those names.
  tree_.addDevice("lp0", "1-1", "1958", "0001", "A#B\\C D");
  EXPECT_EQ(registry_.openLocalMachine(kDriverKey)->value("0"),
            text("USB\\VID_1958&PID_0001\\A_B_C_D"));
  EXPECT_EQ(registry_.openLocalMachine(kClassKey)->subkeyName(0),
            "##?#USB#VID_1958&PID_0001#A_B_C_D#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}");
}

// Both nodes exist as empty files, so the write shows which one the name was resolved to.
TEST_F(SysfsRegistryTest, InterfacePathOpensTheMatchingPrinterNode) {
  addTwoPrintersAndAMouse();
  writeFile(dev_ / "lp2", "");
  writeFile(dev_ / "lp10", "");
  PosixPlatform platform;
  // Discovery hands the subkey name with "\\?\" in place of its first four characters; letter
  // case does not matter to the device name.
  auto device =
      platform.open("\\\\?\\usb#vid_1958&pid_0001#sn123#{28D78FAD-5A12-11D1-AE5B-0000F803A8C2}",
                    platform::OpenMode::Overlapped);
  ASSERT_NE(device, nullptr);
  const std::vector<std::uint8_t> bytes = {0x1B, 'U', 0x0A};
  EXPECT_EQ(device->startWrite(bytes).state, platform::WriteStart::State::Completed);
  // The write must land in lp10, the node whose vendor, product and serial match the name, and
  // must leave lp2 empty.
  EXPECT_EQ(fileBytes(dev_ / "lp10"), bytes);
  EXPECT_TRUE(fileBytes(dev_ / "lp2").empty());

  platform::IoError error = platform::IoError::None;
  // The same vendor and product with a serial that no printer has fails with NotFound.
  EXPECT_EQ(
      platform.open("\\\\?\\USB#VID_1958&PID_0001#OTHER#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}",
                    platform::OpenMode::Overlapped, &error),
      nullptr);
  EXPECT_EQ(error, platform::IoError::NotFound);
}

}  // namespace
}  // namespace vorn::posix
