/*
 * Holds an in-memory registry tree keyed by upper-cased path, so lookups ignore case, while each
 * node keeps its subkeys' leaf names in their original case and order. addKey and store build the
 * tree, creating parents as needed. openLocalMachine hands out SimRegistryKey snapshots that copy
 * one node's subkeys and values and count themselves in a shared open-key counter. Changes made
 * after a key is opened do not show through it.
 */
#include "platform/sim/SimRegistry.h"

#include <algorithm>
#include <utility>

#include "platform/TextCase.h"

namespace vorn::sim {

namespace {

// Leading and trailing backslashes are dropped, so a path wrapped in separators names the same key
// as the bare one.
std::string trimSeparators(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return std::string(path);
}

std::string parentOf(const std::string& path) {
  // A top-level key has an empty parent, which addKey and removeKey take as the root.
  const auto cut = path.rfind('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string leafOf(const std::string& path) {
  const auto cut = path.rfind('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return platform::equalsIgnoringCase(a, b);
}

// A snapshot of one key taken when it is opened; the registry is only read through it.
class SimRegistryKey : public platform::RegistryKey {
 public:
  SimRegistryKey(std::vector<std::string> subkeys, std::vector<SimRegistry::Value> values,
                 std::shared_ptr<int> openKeys)
      : subkeys_(std::move(subkeys)), values_(std::move(values)), openKeys_(std::move(openKeys)) {
    // The counter is shared, so a key closed after its registry is destroyed still decrements
    // memory that is alive.
    ++*openKeys_;
  }
  ~SimRegistryKey() override { --*openKeys_; }
  SimRegistryKey(const SimRegistryKey&) = delete;
  SimRegistryKey& operator=(const SimRegistryKey&) = delete;

  std::optional<std::uint32_t> subkeyCount() const override {
    return static_cast<std::uint32_t>(subkeys_.size());
  }
  std::optional<std::string> subkeyName(std::uint32_t index) const override {
    if (index >= subkeys_.size()) return std::nullopt;
    return subkeys_[index];
  }
  std::optional<std::vector<std::uint8_t>> value(std::string_view name) const override {
    const SimRegistry::Value* found = find(name);
    if (found == nullptr) return std::nullopt;
    return found->data;
  }
  std::vector<std::string> valueNames() const override {
    std::vector<std::string> names;
    for (const auto& value : values_) names.push_back(value.name);
    return names;
  }
  platform::TextValue textValue(std::string_view name) const override {
    const SimRegistry::Value* found = find(name);
    if (found == nullptr) return platform::TextValue::absent();
    if (!found->text) return platform::TextValue::notText();
    std::string text(found->data.begin(), found->data.end());
    // Text stops at the first NUL, which setString always appends.
    return platform::TextValue::of(text.substr(0, text.find('\0')));
  }

 private:
  // Names match ignoring case, and the first match wins.
  const SimRegistry::Value* find(std::string_view name) const {
    for (const auto& value : values_) {
      if (sameName(value.name, name)) return &value;
    }
    return nullptr;
  }

  std::vector<std::string> subkeys_;
  std::vector<SimRegistry::Value> values_;
  std::shared_ptr<int> openKeys_;
};

}  // namespace

void SimRegistry::addKey(const std::string& path) {
  const std::string full = trimSeparators(path);
  // An existing key is left as it is, so its name appears only once in its parent's order.
  if (full.empty() || nodes_.count(platform::upperCased(full))) return;
  const std::string parent = parentOf(full);
  // Example: addKey on A\B\C in an empty tree creates A, then A\B, then A\B\C, listing B under A
  // and C under A\B.
  if (!parent.empty()) {
    addKey(parent);
    nodes_[platform::upperCased(parent)].subkeyOrder.push_back(leafOf(full));
  }
  nodes_[platform::upperCased(full)];
}

void SimRegistry::removeKey(const std::string& path) {
  const std::string full = trimSeparators(path);
  const std::string key = platform::upperCased(full);
  if (!nodes_.count(key)) return;
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    // The separator in the prefix keeps a sibling such as A\BC when A\B is removed.
    const bool below = it->first == key || it->first.rfind(key + "\\", 0) == 0;
    it = below ? nodes_.erase(it) : std::next(it);
  }
  const auto parent = nodes_.find(platform::upperCased(parentOf(full)));
  if (parent == nodes_.end()) return;
  auto& order = parent->second.subkeyOrder;
  // The leaf is dropped from its parent's list ignoring case, the same way keys are matched.
  std::erase_if(order, [&](const std::string& name) { return sameName(name, leafOf(full)); });
}

void SimRegistry::store(const std::string& keyPath, Value value) {
  addKey(keyPath);
  auto& values = nodes_[platform::upperCased(trimSeparators(keyPath))].values;
  // A value whose name matches ignoring case is replaced in place: it keeps its position and takes
  // the new name's case.
  for (auto& existing : values) {
    if (sameName(existing.name, value.name)) {
      existing = std::move(value);
      return;
    }
  }
  values.push_back(std::move(value));
}

// Raw data is binary: it does not read as text.
void SimRegistry::setValue(const std::string& keyPath, const std::string& name,
                           std::vector<std::uint8_t> data) {
  store(keyPath, {name, false, std::move(data)});
}

void SimRegistry::setString(const std::string& keyPath, const std::string& name,
                            const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  store(keyPath, {name, true, std::move(data)});
}

void SimRegistry::setDword(const std::string& keyPath, const std::string& name,
                           std::uint32_t number) {
  // Stored low byte first: 0x01020304 becomes 04 03 02 01.
  setValue(keyPath, name,
           {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)});
}

std::unique_ptr<platform::RegistryKey> SimRegistry::openLocalMachine(std::string_view path) const {
  const auto found = nodes_.find(platform::upperCased(trimSeparators(path)));
  // A missing key returns null and is not counted in keysOpened_.
  if (found == nodes_.end()) return nullptr;
  ++*keysOpened_;
  return std::make_unique<SimRegistryKey>(found->second.subkeyOrder, found->second.values,
                                          openKeys_);
}

}  // namespace vorn::sim
