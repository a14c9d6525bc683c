#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::platform {

// A value asked for as text: absent, text (a plain or an expandable string, without its
// terminating zero), or a value of another kind.
struct TextValue {
  enum class Kind { Absent, Text, NotText };
  Kind kind = Kind::Absent;
  std::string text;  // empty unless Kind::Text

  static TextValue absent() { return {}; }
  static TextValue notText() { return {Kind::NotText, {}}; }
  static TextValue of(std::string text) { return {Kind::Text, std::move(text)}; }
  bool operator==(const TextValue&) const = default;
};

// One open key under HKEY_LOCAL_MACHINE, read only. Destroying it closes the key.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  virtual std::optional<std::uint32_t> subkeyCount() const = 0;
  // Name of subkey `index` in enumeration order; nothing past the end.
  virtual std::optional<std::string> subkeyName(std::uint32_t index) const = 0;
  // Raw data of a value: text values carry their terminating zero, numbers are little-endian.
  virtual std::optional<std::vector<std::uint8_t>> value(std::string_view name) const = 0;
  // The names of the key's values, in the order the key keeps them.
  virtual std::vector<std::string> valueNames() const = 0;
  virtual TextValue textValue(std::string_view name) const = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens `path` (backslash-separated, below HKEY_LOCAL_MACHINE) for reading; nothing if absent.
  virtual std::unique_ptr<RegistryKey> openLocalMachine(std::string_view path) const = 0;
};

}  // namespace vorn::platform
