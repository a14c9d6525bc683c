#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/UsbPrinterRegistry.h"
#include "platform/posix/DevicePaths.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"

namespace vorn::posix {
namespace {

using test::ScopedEnv;

struct NameCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> environment;
  std::optional<std::string> expected;
};

// Every override this mapping knows, cleared so that the machine's own environment cannot leak in.
std::vector<std::unique_ptr<ScopedEnv>> cleanEnvironment() {
  std::vector<std::unique_ptr<ScopedEnv>> cleared;
  cleared.push_back(std::make_unique<ScopedEnv>("VORN_LPT1", std::nullopt));
  for (int n = 1; n <= 9; ++n) {
    cleared.push_back(std::make_unique<ScopedEnv>("VORN_COM" + std::to_string(n), std::nullopt));
  }
  return cleared;
}

TEST(DevicePaths, MapsWindowsNamesToDevicesAndOverrides) {
  const std::vector<NameCase> cases = {
      {"LPT1", {}, "/dev/lp0"},
      {"LPT1", {{"VORN_LPT1", "/tmp/capture.prn"}}, "/tmp/capture.prn"},
      {"LPT1", {{"VORN_LPT1", ""}}, "/dev/lp0"},
      {"\\\\.\\COM1", {}, "/dev/ttyS0"},
      {"\\\\.\\COM3", {}, "/dev/ttyS2"},
      {"\\\\.\\COM3", {{"VORN_COM3", "/dev/pts/7"}}, "/dev/pts/7"},
      {"\\\\.\\COM3", {{"VORN_COM1", "/dev/pts/7"}}, "/dev/ttyS2"},
      {"\\\\.\\COM8", {{"VORN_COM8", "/dev/ttyUSB0"}}, "/dev/ttyUSB0"},
      {"\\\\.\\COM9", {{"VORN_COM9", "/dev/ttyUSB0"}}, "/dev/ttyS8"},
      {"\\\\.\\COM12", {}, "/dev/ttyS11"},
      {"COM2", {}, "/dev/ttyS1"},
  };
  for (const auto& c : cases) {
    auto cleared = cleanEnvironment();
    std::vector<std::unique_ptr<ScopedEnv>> set;
    for (auto [variable, value] : c.environment) {
      set.push_back(std::make_unique<ScopedEnv>(variable, value));
    }
    EXPECT_EQ(devicePathFor(c.name), c.expected) << c.name;
  }
}

TEST(DevicePaths, NamesThatMeanNoDeviceMapToNothing) {
  auto cleared = cleanEnvironment();
  for (const char* name :
       {"", "a", "LPT2", "LPT10", "\\\\.\\COM0", "\\\\.\\COM", "\\\\.\\COMX", "\\\\.\\COM3x",
        "\\\\.\\COM-1", "\\\\.\\COM99999999999", "C:\\firmware.bin", "/dev/ttyS0"}) {
    EXPECT_EQ(devicePathFor(name), std::nullopt) << name;
  }
}

// Messages name the device that was tried; a name that means no device here is its own name.
TEST(DevicePaths, PlatformNamesTheDeviceBehindEachPort) {
  auto cleared = cleanEnvironment();
  test::TempDir dir;
  test::SysfsTree sysfs(dir.path() / "sys");
  sysfs.addDevice("lp2", "1-4", "1958", "0001", "SN77");
  ScopedEnv sysfsRoot("VORN_SYSFS_ROOT", dir / "sys");
  ScopedEnv usbDir("VORN_USB_DEV_DIR", dir / "usb");
  ScopedEnv lpt1("VORN_LPT1", dir / "capture.prn");
  const std::string attached =
      "\\\\?\\USB#VID_1958&PID_0001#SN77#" + platform::kUsbPrintInterfaceGuid;
  const std::string absent = "\\\\?\\USB#VID_1958&PID_0002#XX#" + platform::kUsbPrintInterfaceGuid;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"LPT1", dir / "capture.prn"},
      {"\\\\.\\COM3", "/dev/ttyS2"},
      {attached, dir / "usb/lp2"},
      {absent, absent},
      {"LPT2", "LPT2"},
  };
  PosixPlatform platform;
  for (const auto& [name, path] : cases) EXPECT_EQ(platform.devicePath(name), path) << name;
}

}  // namespace
}  // namespace vorn::posix
