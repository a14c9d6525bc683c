/*
 * Checks the USB printer search over a simulated registry. Each case builds interface subkeys
 * under the printer interface class key, plus a driver list with a Count value and numbered
 * entries. It then runs findUsbPrinters and compares the interface count, the first printer's
 * device path, and that no key is left open. The cases show the leading "##?#" of an interface
 * name turning into "\\?\", entries confirming a path by exact text, and the limits on the count
 * byte, entry length and entry names. A second test checks the whole list of confirmed printers in
 * key order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/UsbPrinterKeys.h"
#include "platform/sim/SimRegistry.h"
#include "platform/registry/UsbPrinterWalk.h"

namespace vorn::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kGuid = kUsbPrintInterfaceGuid;
// The interface subkey name as stored. The path below is the same name with its leading "##?#"
// written as "\\?\", and the entry is the driver list's backslash form of the same device.
const std::string kPrinter = "##?#USB#VID_1958&PID_0001#ABC#" + kGuid;
const std::string kPrinterPath = "\\\\?\\USB#VID_1958&PID_0001#ABC#" + kGuid;
const std::string kPrinterEntry = "USB\\VID_1958&PID_0001\\ABC";

// Registry data for a string, with the terminating zero that unterminated leaves off.
Bytes text(const std::string& s) {
  Bytes bytes(s.begin(), s.end());
  bytes.push_back(0);
  return bytes;
}

// Gives the same bytes without the zero, so an entry of full length with no terminator can be
// tested.
Bytes unterminated(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// What the registry holds: interface subkeys in enumeration order, and the driver list.
struct RegistryFixture {
  // When false, fill still writes the driver list but neither the interface class key nor any
  // interface.
  bool classKey = true;
  std::vector<std::string> interfaces;
  // Raw bytes of the Count value; when unset, no Count value is written at all.
  std::optional<Bytes> count;
  std::vector<std::pair<std::string, Bytes>> entries;

  // Driver list values are written first and unconditionally. After that come the class key and
  // one subkey per interface in vector order, which is the enumeration order the walk sees.
  void fill(sim::SimRegistry& registry) const {
    if (count) registry.setValue(kUsbPrintDriverListKey, "Count", *count);
    for (const auto& [name, data] : entries) registry.setValue(kUsbPrintDriverListKey, name, data);
    if (!classKey) return;
    registry.addKey(kUsbPrintInterfaceClassKey);
    for (const auto& name : interfaces) {
      registry.addKey(std::string(kUsbPrintInterfaceClassKey) + "\\" + name);
    }
  }
};

// One printer that passes every check; most cases below change a single part of it through with().
RegistryFixture onePrinter() {
  return {true, {kPrinter}, Bytes{1}, {{"0", text(kPrinterEntry)}}};
}

struct SearchCase {
  const char* name;
  RegistryFixture registry;
  // Counts interfaces seen, not printers confirmed: the case with no driver list still expects 1.
  std::int32_t interfaceCount;
  std::optional<std::string> path;
};

// The fixture is taken by value, so each case edits its own copy of onePrinter().
RegistryFixture with(RegistryFixture fixture, void (*change)(RegistryFixture&)) {
  change(fixture);
  return fixture;
}

TEST(UsbPrinterWalk, FirstPrinterOfTheWalkOverInterfacesAndTheDriverList) {
  // Pads the 25-character kPrinterEntry to exactly 127 characters with 102 'Z's; one more 'Z'
  // gives the 128-character cases.
  const std::string padding(127 - kPrinterEntry.size(), 'Z');
  const std::string longPrinter = "##?#USB#VID_1958&PID_0001#ABC" + padding + "#" + kGuid;
  const std::string longPath = "\\\\?\\USB#VID_1958&PID_0001#ABC" + padding + "#" + kGuid;
  const std::string other = "##?#USB#VID_1958&PID_0002#DEF#" + kGuid;
  const std::string otherPath = "\\\\?\\USB#VID_1958&PID_0002#DEF#" + kGuid;
  const std::string otherEntry = "USB\\VID_1958&PID_0002\\DEF";

  const std::vector<SearchCase> cases = {
      {"the printer", onePrinter(), 1, kPrinterPath},
      {"no interface class key", with(onePrinter(), [](auto& f) { f.classKey = false; }), 0, {}},
      {"no interfaces", with(onePrinter(), [](auto& f) { f.interfaces.clear(); }), 0, {}},
      {"no driver list",
       with(onePrinter(),
            [](auto& f) {
              // With neither Count nor entries nothing can confirm the interface, yet it is still
              // counted.
              f.count.reset();
              f.entries.clear();
            }),
       1,
       {}},
      {"first of two in enumeration order, not by name",
       {true, {other, kPrinter}, Bytes{2}, {{"0", text(kPrinterEntry)}, {"1", text(otherEntry)}}},
       2,
       otherPath},
      {"path without a vendor marker",
       {true,
        {"##?#USB#VID_1234&PID_0001#ABC#" + kGuid},
        Bytes{1},
        {{"0", text("USB\\VID_1234&PID_0001\\ABC")}}},
       1,
       {}},
      {"_067 passes the marker but the entry must carry _195 or VID_03F0",
       {true,
        {"##?#USB#VID_067B&PID_0001#ABC#" + kGuid},
        Bytes{1},
        {{"0", text("USB\\VID_067B&PID_0001\\ABC")}}},
       1,
       {}},
      {"VID_03F0 confirms an _067 path",
       {true,
        {"##?#USB#VID_067B&PID_0001#ABC#" + kGuid},
        Bytes{2},
        {{"0", text("USB\\VID_067B&PID_0001\\ABC")},
         {"1", text("VID_03F0\\USB\\VID_067B&PID_0001\\ABC")}}},
       1,
       "\\\\?\\USB#VID_067B&PID_0001#ABC#" + kGuid},
      {"lower-case path matches the key but fails the exact confirmation",
       {true, {"##?#usb#vid_1958&pid_0001#abc#" + kGuid}, Bytes{1}, {{"0", text(kPrinterEntry)}}},
       1,
       {}},
      {"a later interface passes when the first fails confirmation",
       {true,
        {"##?#usb#vid_1958&pid_0001#abd#" + kGuid, kPrinter},
        Bytes{2},
        {{"0", text("USB\\VID_1958&PID_0001\\ABD")}, {"1", text(kPrinterEntry)}}},
       2,
       kPrinterPath},
      {"negative count reads no entries",
       with(onePrinter(), [](auto& f) { f.count = {0x80}; }),
       1,
       {}},
      {"count value longer than 128 bytes reads as 0",
       with(onePrinter(), [](auto& f) { f.count = Bytes(129, 1); }),
       1,
       {}},
      {"only the first byte of the count counts",
       with(onePrinter(),
            [](auto& f) {
              // Bytes 1,0,0,0 read as a count of 1 because only the first byte is used. By the
              // same rule, 0x80 in the negative case reads as a signed byte below zero.
              f.count = Bytes{1, 0, 0, 0};
            }),
       1, kPrinterPath},
      {"entry of 127 characters is read",
       {true, {longPrinter}, Bytes{1}, {{"0", text(kPrinterEntry + padding)}}},
       1,
       longPath},
      {"entry of 128 characters is skipped",
       {true,
        {"##?#USB#VID_1958&PID_0001#ABC" + padding + "Z#" + kGuid},
        Bytes{1},
        {{"0", text(kPrinterEntry + padding + "Z")}}},
       1,
       {}},
      {"128 bytes without a terminator are skipped",
       {true,
        {"##?#USB#VID_1958&PID_0001#ABC" + padding + "Z#" + kGuid},
        Bytes{1},
        {{"0", unterminated(kPrinterEntry + padding + "Z")}}},
       1,
       {}},
      {"missing entries are skipped",
       {true, {kPrinter}, Bytes{3}, {{"2", text(kPrinterEntry)}}},
       1,
       kPrinterPath},
      {"entries from 10 on go by their decimal names",
       {true, {kPrinter}, Bytes{11}, {{"10", text(kPrinterEntry)}}},
       1,
       kPrinterPath},
      {"no entry is read under the character after 9",
       {true, {kPrinter}, Bytes{11}, {{":", text(kPrinterEntry)}}},
       1,
       {}},
      {"an entry without a backslash gives no key that matches every path",
       {true, {"##?#USB_1958#XYZ"}, Bytes{1}, {{"0", text("XYZ_1958")}}},
       1,
       {}},
      {"an entry with three backslashes keys on its last two parts",
       {true, {kPrinter}, Bytes{1}, {{"0", text("ROOT\\" + kPrinterEntry)}}},
       1,
       kPrinterPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimRegistry registry;
    c.registry.fill(registry);
    // A fresh registry for each case keeps the open-key count of one case from carrying into the
    // next.
    const UsbPrinterList found = findUsbPrinters(registry);
    EXPECT_EQ(found.interfaceCount, c.interfaceCount);
    // Only the first confirmed printer is compared; an empty list becomes nullopt so it matches
    // cases that expect no path.
    const auto first =
        found.makers.empty() ? std::nullopt : std::optional(found.makers.front().device);
    EXPECT_EQ(first, c.path);
    // Every key the walk opened must be closed again, whichever branch of the checks the case
    // ended in.
    EXPECT_EQ(registry.openKeys(), 0);
  }
}

// Every printer the walk confirms, in the order of the interface key, each with its unit.
TEST(UsbPrinterWalk, ListsEveryConfirmedPrinterInKeyOrder) {
  sim::SimRegistry registry;
  // Three interfaces in key order. The middle one has a driver list entry but is expected to be
  // left out, like the VID_1234 case above. The other two keep interface order, not the driver
  // list's order.
  RegistryFixture{true,
                  {"##?#USB#VID_1958&PID_0001#B2#" + kGuid, "##?#USB#VID_04B8&PID_0005#X#" + kGuid,
                   kPrinter},
                  Bytes{3},
                  {{"0", text(kPrinterEntry)},
                   {"1", text("USB\\VID_04B8&PID_0005\\X")},
                   {"2", text("USB\\VID_1958&PID_0001\\B2")}}}
      .fill(registry);
  const UsbPrinterList found = findUsbPrinters(registry);
  EXPECT_EQ(found.interfaceCount, 3);
  // Each printer's unit is the last part of its path before the GUID, B2 and ABC here.
  EXPECT_EQ(found.makers, (std::vector<UsbPrinter>{
                              {"\\\\?\\USB#VID_1958&PID_0001#B2#" + kGuid, "B2"},
                              {kPrinterPath, "ABC"},
                          }));
}

}  // namespace
}  // namespace vorn::platform
