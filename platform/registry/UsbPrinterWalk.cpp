#include "platform/registry/UsbPrinterWalk.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "platform/TextCase.h"
#include "platform/registry/UsbPrinterKeys.h"

namespace vorn::platform {

namespace {


// Values are read into buffers of this size, as the driver list has always been read; longer
// values do not fit and count as unreadable.
constexpr std::size_t kValueBufferSize = 128;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool containsAny(std::string_view text, std::span<const std::string_view> parts) {
  return std::ranges::any_of(parts, [text](std::string_view part) { return contains(text, part); });
}

std::optional<std::vector<std::uint8_t>> readValue(const RegistryKey& key,
                                                   std::string_view name) {
  auto data = key.value(name);
  if (!data || data->size() > kValueBufferSize) return std::nullopt;
  return data;
}

std::int32_t readDeviceCount(const RegistryKey& key) {
  const auto data = readValue(key, "Count");
  if (!data || data->empty()) return 0;
  return static_cast<std::int8_t>((*data)[0]);
}

// The driver's device entries in order, the unreadable ones left out. Entry i is the value named
// by i in decimal.
std::vector<std::string> readDeviceEntries(const Registry& registry) {
  std::vector<std::string> entries;
  const auto key = registry.openLocalMachine(kUsbPrintDriverListKey);
  if (!key) return entries;
  const std::int32_t count = readDeviceCount(*key);
  for (std::int32_t i = 0; i < count; ++i) {
    const auto data = readValue(*key, std::to_string(i));
    if (!data) continue;
    std::string text(data->begin(), data->end());
    text = text.substr(0, text.find('\0'));
    if (text.size() >= kValueBufferSize) continue;  // no room left for the terminator
    entries.push_back(std::move(text));
  }
  return entries;
}

// "USB\VID_aaaa&PID_bbbb\ccc" gives "VID_aaaa&PID_bbbb#ccc": the last two parts of at most three
// splits, joined by "#". An entry without a backslash gives no key.
std::optional<std::string> deviceKey(std::string entry) {
  std::optional<std::string> key;
  for (int split = 0; split < 3; ++split) {
    const auto cut = entry.find('\\');
    if (cut == std::string::npos) break;
    std::string rest = entry.substr(cut + 1);
    key = entry.substr(0, cut) + "#" + rest;
    entry = std::move(rest);
  }
  return key;
}

std::int32_t readInterfaceCount(const Registry& registry) {
  const auto key = registry.openLocalMachine(kUsbPrintInterfaceClassKey);
  if (!key) return 0;
  return static_cast<std::int32_t>(key->subkeyCount().value_or(0));
}

std::optional<std::string> readInterfaceName(const Registry& registry,
                                             std::int32_t index) {
  const auto key = registry.openLocalMachine(kUsbPrintInterfaceClassKey);
  if (!key) return std::nullopt;
  return key->subkeyName(static_cast<std::uint32_t>(index));
}

// The subkey name starts with "##?#"; the path replaces that with "\\?\".
std::string interfacePath(const std::string& subkeyName) {
  return "\\\\?\\" + (subkeyName.size() > 4 ? subkeyName.substr(4) : std::string());
}

bool hasVendorMarker(std::string_view path) {
  return containsAny(path, kUsbPrinterPathMarkers);
}

bool matchesAnyKey(std::string_view path, const std::vector<std::string>& keys) {
  return std::ranges::any_of(
      keys, [path](const std::string& key) { return containsIgnoringCase(path, key); });
}

// "\\?\USB#VID_aaaa&PID_bbbb#ccc#{guid}" gives "VID_aaaa&PID_bbbb\ccc".
std::string instanceText(const std::string& path) {
  const auto hash = path.find('#');
  std::string text = hash == std::string::npos ? std::string() : path.substr(hash + 1);
  if (const auto second = text.find('#'); second != std::string::npos) text[second] = '\\';
  if (const auto third = text.find('#'); third != std::string::npos) text.resize(third);
  return text;
}

// "ccc" of "VID_aaaa&PID_bbbb\ccc": the unit's serial number.
std::string unitOf(const std::string& instance) {
  const auto cut = instance.find('\\');
  return cut == std::string::npos ? instance : instance.substr(cut + 1);
}

bool isConfirmed(const Registry& registry, const std::string& path) {
  const std::string instance = instanceText(path);
  for (const auto& entry : readDeviceEntries(registry)) {
    const bool ofVendor = containsAny(entry, kUsbPrinterEntryMarkers);
    if (ofVendor && contains(entry, instance)) return true;
  }
  return false;
}

std::vector<std::string> readDeviceKeys(const Registry& registry) {
  std::vector<std::string> keys;
  for (auto& entry : readDeviceEntries(registry)) {
    if (auto key = deviceKey(std::move(entry))) keys.push_back(std::move(*key));
  }
  return keys;
}

}  // namespace

UsbPrinterList findUsbPrinters(const Registry& registry) {
  UsbPrinterList found;
  found.interfaceCount = readInterfaceCount(registry);
  const auto keys = readDeviceKeys(registry);
  for (std::int32_t i = 0; i < found.interfaceCount; ++i) {
    const auto name = readInterfaceName(registry, i);
    if (!name) continue;
    const std::string path = interfacePath(*name);
    if (!hasVendorMarker(path) || !matchesAnyKey(path, keys)) continue;
    if (isConfirmed(registry, path)) found.makers.push_back({path, unitOf(instanceText(path))});
  }
  return found;
}

}  // namespace vorn::platform
