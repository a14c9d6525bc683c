#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vorn::platform {

// Letter case is ignored the way the system's own names compare (ASCII letters only: port names,
// device paths, registry names). Not std::toupper: that follows the process locale, which the
// window toolkit takes from the environment, and in some locales 'i' and 'I' are no pair.
constexpr char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `text` with its ASCII letters upper-cased: a name as the system compares it.
inline std::string upperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiUpper(c);
  return result;
}

constexpr bool sameLetterIgnoringCase(char a, char b) {
  return asciiUpper(a) == asciiUpper(b);
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameLetterIgnoringCase);
}

constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Like std::string_view::find, every text contains the empty part, the empty text included.
constexpr bool containsIgnoringCase(std::string_view text, std::string_view part) {
  return part.empty() || std::search(text.begin(), text.end(), part.begin(), part.end(),
                                     sameLetterIgnoringCase) != text.end();
}

}  // namespace vorn::platform
