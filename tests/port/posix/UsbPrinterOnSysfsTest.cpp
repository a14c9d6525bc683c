/*
 * Runs the USB open of PrinterPort on the POSIX backend against a fake sysfs tree and device
 * folder, both chosen through environment variables. The first test adds two devices and expects
 * the port to open the lp1 node, the one with vendor 1958, with the written bytes landing only
 * there. The second test has only the other vendor's device, so the open fails with NotFound and
 * no port name is recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "platform/sim/ScriptedQuestions.h"
#include "port/PortState.h"
#include "port/PrinterPort.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::port {
namespace {

using vorn::test::fileBytes;
using vorn::test::ScopedEnv;
using vorn::test::SysfsTree;
using vorn::test::TempDir;
using vorn::test::writeFile;

// The USB choice on the real backend: discovery reads sysfs, picks the printer of the supported
// vendor, and the bytes land on its lp node.
TEST(UsbPrinterOnSysfs, OpenFindsThePrinterAndWritesReachItsNode) {
  PortState state;
  TempDir sys;
  TempDir dev;
  ScopedEnv sysfsRoot("VORN_SYSFS_ROOT", sys.path().string());
  ScopedEnv usbDevDir("VORN_USB_DEV_DIR", dev.path().string());
  SysfsTree tree(sys.path());
  // Both devices are listed, which is why usbInterfaceCount is expected to be 2 even though only
  // lp1 is opened.
  tree.addDevice("lp0", "1-1", "04b8", "0005", "OTHERVENDOR");
  tree.addDevice("lp1", "1-2", "1958", "0001", "SN42");
  // The nodes start empty so the bytes can be read back afterwards and lp0 can be shown to be
  // untouched.
  writeFile(dev.path() / "lp0", "");
  writeFile(dev.path() / "lp1", "");

  posix::PosixPlatform platform;
  sim::ScriptedQuestions questions;
  PrinterPort port(platform, questions, state);
  ASSERT_TRUE(port.Open(platform::PortId::usb()));
  EXPECT_EQ(port.usbInterfaceCount(), 2);
  EXPECT_EQ(state.CurrentPortName, (dev.path() / "lp1").string());
  const std::vector<std::uint8_t> command = {'^', 'Z', '\r', '\n'};
  EXPECT_EQ(port.Write(command.data(), 4), 4);
  // The port is closed before its node is read back.
  port.Close();

  EXPECT_EQ(fileBytes(dev.path() / "lp1"), command);
  EXPECT_TRUE(fileBytes(dev.path() / "lp0").empty());
}

TEST(UsbPrinterOnSysfs, NoPrinterOfTheVendorFailsTheOpen) {
  PortState state;
  TempDir sys;
  ScopedEnv sysfsRoot("VORN_SYSFS_ROOT", sys.path().string());
  SysfsTree tree(sys.path());
  tree.addDevice("lp0", "1-1", "04b8", "0005", "OTHERVENDOR");

  posix::PosixPlatform platform;
  sim::ScriptedQuestions questions;
  PrinterPort port(platform, questions, state);
  EXPECT_FALSE(port.Open(platform::PortId::usb()));
  EXPECT_EQ(port.lastError(), platform::IoError::NotFound);
  // A failed open leaves the shared state's port name empty.
  EXPECT_EQ(state.CurrentPortName, "");
}

}  // namespace
}  // namespace vorn::port
