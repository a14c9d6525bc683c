/*
 * Checks how ports map to device paths, first through devicePathFor with overrides taken from a
 * plain map. It then uses a real PosixPlatform whose layout comes from process variables and a
 * fake sysfs tree. The table shows that a non-empty VORN_LPT1 or VORN_COMn variable wins, that an
 * empty one falls back to the default device, and that COM9's variable is ignored. It also shows
 * COMn mapping to /dev/ttyS(n-1), so COM3 is /dev/ttyS2.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/DevicePaths.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"

namespace vorn::posix {
namespace {

using test::ScopedEnv;

using platform::PortId;

struct PortCase {
  PortId port;
  std::map<std::string, std::string> environment;
  std::optional<std::string> expected;
};

// Builds a layout whose overrides come from the given map instead of the process environment.
DeviceLayout layoutFrom(const std::map<std::string, std::string>& environment) {
  DeviceLayout layout;
  layout.overrides = platform::PortOverrides([&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  return layout;
}

TEST(DevicePaths, MapsPortsToDevicesAndOverrides) {
  const std::vector<PortCase> cases = {
      {PortId::parallel(), {}, "/dev/lp0"},
      {PortId::parallel(), {{"VORN_LPT1", "/tmp/capture.prn"}}, "/tmp/capture.prn"},
      {PortId::parallel(), {{"VORN_LPT1", ""}}, "/dev/lp0"},
      {PortId::serial(1), {}, "/dev/ttyS0"},
      {PortId::serial(3), {}, "/dev/ttyS2"},
      {PortId::serial(3), {{"VORN_COM3", "/dev/pts/7"}}, "/dev/pts/7"},
      {PortId::serial(3), {{"VORN_COM1", "/dev/pts/7"}}, "/dev/ttyS2"},
      {PortId::serial(8), {{"VORN_COM8", "/dev/ttyUSB0"}}, "/dev/ttyUSB0"},
      {PortId::serial(9), {{"VORN_COM9", "/dev/ttyUSB0"}}, "/dev/ttyS8"},
      {PortId::serial(12), {}, "/dev/ttyS11"},
      {PortId::path("/tmp/x.prn"), {{"VORN_LPT1", "/tmp/capture.prn"}}, "/tmp/x.prn"},
      {PortId::usbPrinter("/dev/usb/lp3"), {}, "/dev/usb/lp3"},
      {PortId::usb(), {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // choiceText labels each case, since several use the same port with different variables.
    SCOPED_TRACE(c.port.choiceText());
    EXPECT_EQ(devicePathFor(c.port, layoutFrom(c.environment)), c.expected);
  }
}

// Every override this mapping knows, cleared so that the machine's own environment cannot leak in.
std::vector<std::unique_ptr<ScopedEnv>> cleanEnvironment() {
  // Each variable is held through a unique_ptr and stays cleared for as long as the returned
  // vector lives.
  std::vector<std::unique_ptr<ScopedEnv>> cleared;
  cleared.push_back(std::make_unique<ScopedEnv>("VORN_LPT1", std::nullopt));
  // COM1 to COM9 covers every COM variable the table above reads or ignores.
  for (int n = 1; n <= 9; ++n) {
    cleared.push_back(std::make_unique<ScopedEnv>("VORN_COM" + std::to_string(n), std::nullopt));
  }
  return cleared;
}

// The layout is read from the environment when the platform is made, and only then.
TEST(DevicePaths, PlatformReadsTheLayoutOnceAndNamesTheDeviceBehindEachPort) {
  auto cleared = cleanEnvironment();
  test::TempDir dir;
  test::SysfsTree sysfs(dir.path() / "sys");
  // One printer named lp2 in the fake tree; discovery is expected to report it under the USB
  // device folder as usb/lp2.
  sysfs.addDevice("lp2", "1-4", "1958", "0001", "SN77");
  ScopedEnv sysfsRoot("VORN_SYSFS_ROOT", dir / "sys");
  ScopedEnv usbDir("VORN_USB_DEV_DIR", dir / "usb");
  // LPT1 is held by pointer so it can be unset right after the platform is made.
  auto lpt1 = std::make_unique<ScopedEnv>("VORN_LPT1", dir / "capture.prn");
  PosixPlatform platform;
  // Unsetting LPT1 and setting COM3 only now shows that the platform kept what it read when it was
  // made. LPT1 still names the capture file and COM3 stays /dev/ttyS2.
  lpt1.reset();
  ScopedEnv later("VORN_COM3", "/dev/pts/9");

  const auto printers = platform.usbPrinters().makers;
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0].device, dir / "usb/lp2");
  EXPECT_EQ(platform.devicePath(PortId::parallel()), dir / "capture.prn");
  EXPECT_EQ(platform.devicePath(PortId::serial(3)), "/dev/ttyS2");
  // A USB printer port names the device path that discovery returned, unchanged.
  EXPECT_EQ(platform.devicePath(PortId::usbPrinter(printers[0].device)), dir / "usb/lp2");
}

}  // namespace
}  // namespace vorn::posix
