/*
 * A fixed key holding only text values. Each lookup goes through find, a linear scan that returns
 * the first name equal to the one asked for, ignoring case. value returns the text as bytes with a
 * zero terminator, and textValue returns a copy of the text.
 */
#include "platform/posix/TextValuesKey.h"

#include "platform/TextCase.h"

namespace vorn::posix {

const std::string* TextValuesKey::find(std::string_view name) const {
  for (const auto& [valueName, text] : values_) {
    if (platform::equalsIgnoringCase(valueName, name)) return &text;
  }
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> TextValuesKey::value(std::string_view name) const {
  const std::string* text = find(name);
  if (text == nullptr) return std::nullopt;
  // The terminator is added so the bytes look like a registry text value: "ab" becomes {'a', 'b',
  // 0}.
  std::vector<std::uint8_t> data(text->begin(), text->end());
  data.push_back(0);
  return data;
}

std::vector<std::string> TextValuesKey::valueNames() const {
  std::vector<std::string> names;
  names.reserve(values_.size());
  for (const auto& entry : values_) names.push_back(entry.first);
  return names;
}

std::optional<std::string> TextValuesKey::textValue(std::string_view name) const {
  const std::string* text = find(name);
  if (text == nullptr) return std::nullopt;
  return *text;
}

}  // namespace vorn::posix
