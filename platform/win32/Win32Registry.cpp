/*
 * Reads HKEY_LOCAL_MACHINE for the platform's registry interface. openLocalMachine opens a key
 * read-only and hands it over as a Win32Key, which owns the HKEY and closes it when destroyed.
 * Values come out raw through read(), with text given a terminating zero. textValue tells a
 * missing value apart from one that isn't REG_SZ or REG_EXPAND_SZ.
 */
#include "platform/win32/Win32Registry.h"

#include <windows.h>

namespace vorn::win32 {
namespace {

class Win32Key : public platform::RegistryKey {
 public:
  explicit Win32Key(HKEY key) : key_(key) {}
  ~Win32Key() override { RegCloseKey(key_); }
  Win32Key(const Win32Key&) = delete;
  Win32Key& operator=(const Win32Key&) = delete;

  std::optional<std::uint32_t> subkeyCount() const override {
    DWORD count = 0;
    if (RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return count;
  }

  std::optional<std::string> subkeyName(std::uint32_t index) const override {
    char name[256];
    // The length is in characters both ways: 256 holds the longest key name plus its zero, and on
    // return it is the name's length without the zero.
    DWORD length = sizeof name;
    if (RegEnumKeyExA(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      // This is also reached past the last index (ERROR_NO_MORE_ITEMS), which ends a caller's
      // enumeration.
      return std::nullopt;
    }
    return std::string(name, length);
  }

  std::optional<std::vector<std::uint8_t>> value(std::string_view name) const override {
    DWORD type = 0;
    return read(name, type);
  }

  std::vector<std::string> valueNames() const override {
    DWORD longest = 0;
    std::vector<std::string> names;
    if (RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      return names;
    }
    // The longest length reported excludes the terminator, hence one more.
    std::string name(longest + 1, '\0');
    for (DWORD index = 0;; ++index) {
      // The length is reset each round, since RegEnumValueA overwrites it with the length it
      // found.
      DWORD length = static_cast<DWORD>(name.size());
      if (RegEnumValueA(key_, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      names.emplace_back(name.data(), length);
    }
    return names;
  }

  platform::TextValue textValue(std::string_view name) const override {
    DWORD type = 0;
    const auto data = read(name, type);
    if (!data) return platform::TextValue::absent();
    // REG_MULTI_SZ and every other type count as not text.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return platform::TextValue::notText();
    const std::string text(data->begin(), data->end());
    // The text is cut at the first zero, so the terminator and anything after an embedded zero are
    // dropped.
    return platform::TextValue::of(text.substr(0, text.find('\0')));
  }

 private:
  std::optional<std::vector<std::uint8_t>> read(std::string_view name, DWORD& type) const {
    const std::string valueName(name);
    DWORD size = 0;
    if (RegQueryValueExA(key_, valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    // The first query gave only the size. The second fills a buffer of that size and may report
    // fewer bytes, hence the resize.
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExA(key_, valueName.c_str(), nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    data.resize(size);
    // Text is stored with its terminating zero, but not every writer puts it there.
    const bool text = type == REG_SZ || type == REG_EXPAND_SZ;
    if (text && (data.empty() || data.back() != 0)) data.push_back(0);
    return data;
  }

  HKEY key_;
};

}  // namespace

std::unique_ptr<platform::RegistryKey> Win32Registry::openLocalMachine(
    std::string_view path) const {
  HKEY key = nullptr;
  const std::string keyPath(path);
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS) {
    return nullptr;
  }
  return std::make_unique<Win32Key>(key);
}

}  // namespace vorn::win32
