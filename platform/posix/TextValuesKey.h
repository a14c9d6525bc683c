#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Registry.h"

namespace vorn::posix {

// A key holding only text values, in the order given, fixed when it is made. Value names compare
// without regard to ASCII case, as registry names do; the first of two such names is the one
// found.
class TextValuesKey : public platform::RegistryKey {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;  // name, text

  explicit TextValuesKey(Values values) : values_(std::move(values)) {}

  std::optional<std::uint32_t> subkeyCount() const override { return 0; }
  std::optional<std::string> subkeyName(std::uint32_t) const override { return std::nullopt; }
  std::optional<std::vector<std::uint8_t>> value(std::string_view name) const override;
  std::vector<std::string> valueNames() const override;
  std::optional<std::string> textValue(std::string_view name) const override;

 private:
  const std::string* find(std::string_view name) const;

  Values values_;
};

}  // namespace vorn::posix
