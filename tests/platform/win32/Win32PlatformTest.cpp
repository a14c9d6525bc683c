/*
 * Runs the Win32 platform against real files and the real registry: a file in a temporary folder
 * stands in for the printer, so overlapped writes, open failures and the missing serial line can
 * be checked byte for byte. Port overrides come from VORN_LPT1, read when the platform object is
 * built, so each such test sets the variable, builds a Win32Platform and clears it again. Font and
 * registry tests write their own value or key under HKEY_LOCAL_MACHINE in SetUp and remove it in
 * TearDown.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FontRegistry.h"
#include "platform/NativePlatform.h"
#include "platform/win32/Win32Platform.h"
#include "tests/support/TempDir.h"

namespace vorn::win32 {
namespace {

using platform::IoError;
using platform::PortId;
using State = platform::WriteProgress::State;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// i * 7 + 3 modulo 256: since 7 is odd, any 256 bytes in a row hold every byte value once, e.g. 3,
// 10, 17, and byte 37 wraps to 6.
Bytes everyByteValue(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// Reads the whole file as bytes; a missing file gives an empty vector.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of the test's own as the printer, as `vorn --to` names it.
class Win32PlatformTest : public ::testing::Test {
 protected:
  // Declared before capture because members are built in order and capture is a path inside dir.
  test::TempDir dir;
  std::string capture = dir / "capture.bin";
  Win32Platform platform;
};

TEST_F(Win32PlatformTest, OverlappedWritesAppendEveryByteAndTellTheirCount) {
  // Text written beforehand must survive: opening the path neither truncates it nor writes over
  // its start.
  std::ofstream(capture, std::ios::binary) << "kept";
  auto device = platform.open(PortId::path(capture)).device;
  ASSERT_NE(device, nullptr);
  const Bytes first = everyByteValue(100000);
  const Bytes second = everyByteValue(513);
  // Each write is waited for before the next starts, and its count must equal its full size.
  for (const Bytes* bytes : {&first, &second}) {
    const auto start = device->startWrite(*bytes);
    ASSERT_NE(start.state, platform::WriteStart::State::Failed);
    ASSERT_TRUE(device->waitForWrite(milliseconds(10000)));
    const auto done = device->writeProgress();
    EXPECT_EQ(done.state, State::Completed);
    EXPECT_EQ(done.transferred, bytes->size());
  }
  EXPECT_EQ(device->cancelWrite().transferred, second.size());  // nothing left to cancel
  // The device is released first so the file is read back after its handle is closed.
  device.reset();
  Bytes expected{'k', 'e', 'p', 't'};
  expected.insert(expected.end(), first.begin(), first.end());
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(fileBytes(capture), expected);
}

// A port is never made: LPT1 pointed at a missing file or at a folder fails with its cause.
TEST_F(Win32PlatformTest, OpenFailuresTellTheirCause) {
  struct Case {
    std::string pointedAt;
    IoError cause;
  };
  // A folder cannot be opened as a file, which comes back as Refused rather than NotFound.
  for (const Case& c : {Case{dir / "missing.bin", IoError::NotFound},
                        Case{dir.path().string(), IoError::Refused}}) {
    SCOPED_TRACE(c.pointedAt);
    // The override is set only while the platform is built, since that is when it is read, and
    // removed at once so later platforms see none.
    _putenv_s("VORN_LPT1", c.pointedAt.c_str());
    Win32Platform configured;
    _putenv_s("VORN_LPT1", "");
    const auto opened = configured.open(PortId::parallel());
    EXPECT_EQ(opened.device, nullptr);
    EXPECT_EQ(opened.error, c.cause);
    // devicePath still reports the configured target even though it failed to open.
    EXPECT_EQ(configured.devicePath(PortId::parallel()), c.pointedAt);
  }
}

// A file named by its path (vorn --to) is made when missing, and never cut short.
TEST_F(Win32PlatformTest, APathTargetIsMadeWhenMissing) {
  // made.bin does not exist yet; opening it creates it empty.
  const std::string made = dir / "made.bin";
  auto device = platform.open(PortId::path(made)).device;
  ASSERT_NE(device, nullptr);
  device.reset();
  EXPECT_TRUE(fileBytes(made).empty());
}

// VORN_LPT1 is read when the platform is made (setting it empty removes it on Windows).
TEST_F(Win32PlatformTest, PortOverridesAreReadAtStart) {
  _putenv_s("VORN_LPT1", capture.c_str());
  Win32Platform configured;
  _putenv_s("VORN_LPT1", "");
  EXPECT_EQ(configured.devicePath(PortId::parallel()), capture);
  // Ports without an override keep their Windows device name.
  EXPECT_EQ(configured.devicePath(PortId::serial(3)), "\\\\.\\COM3");
  // A set, non-empty override is no configuration problem.
  EXPECT_EQ(configured.configurationProblem(PortId::parallel()), std::nullopt);
}

TEST_F(Win32PlatformTest, AFileHasNoSerialLine) {
  std::ofstream(capture, std::ios::binary).flush();
  auto device = platform.open(PortId::path(capture)).device;
  ASSERT_NE(device, nullptr);
  std::uint32_t status = 0;
  platform::SerialSettings settings;
  // A file has no modem lines or serial settings, and a drain finds nothing queued, so it is Taken
  // at once.
  EXPECT_FALSE(device->getModemStatus(status));
  EXPECT_FALSE(device->getSerialSettings(settings));
  EXPECT_FALSE(device->isSerialLine());
  EXPECT_EQ(device->drain(milliseconds(1000)).state, platform::Delivery::State::Taken);
}

// A font of the test's own in the machine's font key, removed at the end.
class Win32FontsTest : public ::testing::Test {
 protected:
  static constexpr const char* kName = "Vorn Test Sans (TrueType)";
  // SetUp adds the value as text; a test may overwrite it with another type.
  void SetUp() override { setFontValue(REG_SZ, "vorntestsans.ttf"); }
  void TearDown() override {
    // If the key cannot be opened for writing, there is nothing this test could remove.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, platform::kFontsKey.c_str(), 0, KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS)
      return;
    RegDeleteValueA(key, kName);
    RegCloseKey(key);
  }
  void setFontValue(DWORD type, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, platform::kFontsKey.c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // size + 1 stores the terminating zero too, as REG_SZ text has it.
    RegSetValueExA(key, kName, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
  }

  Win32Platform platform;
};

TEST_F(Win32FontsTest, FontsAreTheFilesOfTheWindowsFontFolder) {
  char folder[MAX_PATH + 1];
  // The returned length leaves out the terminating zero, so the string is cut to exactly the
  // folder.
  const UINT length = GetWindowsDirectoryA(folder, sizeof folder);
  ASSERT_GT(length, 0u);
  const std::string fontFolder = std::string(folder, length) + "\\Fonts\\";
  const platform::FontListing listing = platform.installedFonts();
  ASSERT_FALSE(listing.failure);
  const auto listed =
      std::find_if(listing.fonts.begin(), listing.fonts.end(),
                   [](const platform::InstalledFont& font) { return font.name == kName; });
  ASSERT_NE(listed, listing.fonts.end());
  EXPECT_EQ(listed->file, "vorntestsans.ttf");
  EXPECT_EQ(listed->path, fontFolder + "vorntestsans.ttf");
  // The test never creates the file, and the listing is expected to give -1 as its size.
  EXPECT_EQ(listed->size, -1);
}

TEST_F(Win32FontsTest, AFontValueThatIsNotTextIsTheListsFailure) {
  setFontValue(REG_BINARY, "abc");
  // One value of the wrong type makes the whole listing unreadable, with a message naming that
  // value.
  EXPECT_EQ(platform.installedFonts(), platform::FontListing::unreadable(
                                           std::string("Invalid data type for '") + kName + "'"));
}

// A key of the test's own under HKEY_LOCAL_MACHINE, removed at the end.
class Win32RegistryTest : public ::testing::Test {
 protected:
  static constexpr const char* kPath = "SOFTWARE\\VornRegistryTest";
  void SetUp() override {
    // Removes a tree left by an earlier run, so the key starts with only what SetUp writes.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kPath);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    HKEY child = nullptr;
    RegCreateKeyExA(key, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
    RegCloseKey(child);
    const char text[] = "\\\\?\\USB#VID_1234&PID_5678#1#{28d78fad}";
    // sizeof text counts the terminating zero, so the stored string has it.
    RegSetValueExA(key, "Symbolic", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    const DWORD number = 3;
    RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
  }
  void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kPath); }

  Win32Registry registry;
};

TEST_F(Win32RegistryTest, ReadsKeysAndValuesAsTheyAreStored) {
  EXPECT_EQ(registry.openLocalMachine("SOFTWARE\\NoSuchVornKey"), nullptr);
  const auto key = registry.openLocalMachine(kPath);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->subkeyCount(), 1u);
  EXPECT_EQ(key->subkeyName(0), "Child");
  EXPECT_EQ(key->subkeyName(1), std::nullopt);
  std::vector<std::string> names = key->valueNames();  // in the key's own order
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Count", "Symbolic"}));
  // Value names match in any case: 'symbolic' finds Symbolic.
  EXPECT_EQ(key->textValue("symbolic"),
            platform::TextValue::of("\\\\?\\USB#VID_1234&PID_5678#1#{28d78fad}"));
  // A DWORD comes back as its raw four bytes, low byte first; read as text it is notText, and a
  // missing value is absent.
  EXPECT_EQ(key->value("Count"), (Bytes{3, 0, 0, 0}));
  EXPECT_EQ(key->textValue("Count"), platform::TextValue::notText());
  EXPECT_EQ(key->textValue("Missing"), platform::TextValue::absent());
}

}  // namespace
}  // namespace vorn::win32
