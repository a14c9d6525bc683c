/*
 * Serves the two USB printer registry keys from sysfs. Each open calls listUsbPrinters again and
 * builds a SnapshotKey, an in-memory key whose subkeys and values are fixed from then on.
 * textValue and numberValue encode values as the registry holds them: text is zero-terminated, and
 * numbers are four little-endian bytes.
 */
#include "platform/posix/SysfsRegistry.h"

#include <map>
#include <string>
#include <vector>

#include "platform/TextCase.h"
#include "platform/UsbPrinterRegistry.h"
#include "platform/posix/UsbPrinters.h"

namespace vorn::posix {

namespace {

// A key read once when opened; later changes in sysfs show only in keys opened later.
struct SnapshotValue {
  // The value's bytes as they would be read; `text` marks the ones that textValue may return as
  // text.
  std::vector<std::uint8_t> data;
  bool text = false;
};

class SnapshotKey : public platform::RegistryKey {
 public:
  std::vector<std::string> subkeys;
  // A std::map returns valueNames in byte order: "0", "1", "10", "2", then "Count", since digits
  // sort before 'C'.
  std::map<std::string, SnapshotValue> values;  // by exact value name

  std::optional<std::uint32_t> subkeyCount() const override {
    return static_cast<std::uint32_t>(subkeys.size());
  }
  std::optional<std::string> subkeyName(std::uint32_t index) const override {
    // An index past the end gives nothing rather than an error.
    if (index >= subkeys.size()) return std::nullopt;
    return subkeys[index];
  }
  std::optional<std::vector<std::uint8_t>> value(std::string_view name) const override {
    auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second.data;
  }
  std::vector<std::string> valueNames() const override {
    std::vector<std::string> names;
    for (const auto& entry : values) names.push_back(entry.first);
    return names;
  }
  platform::TextValue textValue(std::string_view name) const override {
    auto found = values.find(std::string(name));
    if (found == values.end()) return platform::TextValue::absent();
    // A value that exists but is not marked as text is reported as notText, not as absent.
    if (!found->second.text) return platform::TextValue::notText();
    const auto& data = found->second.data;
    // The text ends at the first zero byte, so the terminator added by textValue is dropped.
    return platform::TextValue::of(
        std::string(data.begin(), std::find(data.begin(), data.end(), 0)));
  }
};

SnapshotValue textValue(const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  // "AB" is stored as three bytes, 'A', 'B', 0.
  data.push_back(0);
  return {data, true};
}

SnapshotValue numberValue(std::uint32_t number) {
  // Bytes go lowest first: 300 is stored as {0x2C, 0x01, 0, 0}.
  return {{static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
           static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)},
          false};
}

std::unique_ptr<SnapshotKey> interfaceClassKey(const std::vector<UsbPrinter>& printers) {
  auto key = std::make_unique<SnapshotKey>();
  for (const auto& printer : printers) key->subkeys.push_back(interfaceKeyName(printer));
  return key;
}

// The list holds "Count" plus one text value per printer, named by its index in decimal and in
// listUsbPrinters order.
std::unique_ptr<SnapshotKey> driverListKey(const std::vector<UsbPrinter>& printers) {
  auto key = std::make_unique<SnapshotKey>();
  key->values["Count"] = numberValue(static_cast<std::uint32_t>(printers.size()));
  for (std::size_t i = 0; i < printers.size(); ++i) {
    key->values[std::to_string(i)] = textValue(driverEntry(printers[i]));
  }
  return key;
}

}  // namespace

std::unique_ptr<platform::RegistryKey> SysfsRegistry::openLocalMachine(
    std::string_view path) const {
  using platform::equalsIgnoringCase;
  // Both paths match without regard to case. Each open rereads sysfs, so printers that arrive
  // later show only in keys opened later.
  if (equalsIgnoringCase(path, platform::kUsbPrintInterfaceClassKey)) {
    return interfaceClassKey(listUsbPrinters(sysfsRoot()));
  }
  if (equalsIgnoringCase(path, platform::kUsbPrintDriverListKey)) {
    return driverListKey(listUsbPrinters(sysfsRoot()));
  }
  // Any other path reads as an absent key.
  return nullptr;
}

}  // namespace vorn::posix
