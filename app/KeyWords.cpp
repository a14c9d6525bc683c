/*
 * Matches typed characters against a fixed table of key words, using a buffer that the caller
 * keeps between calls.
 */
#include "app/KeyWords.h"

#include <array>
#include <string_view>
#include <utility>

namespace vorn::app {
namespace {

constexpr std::size_t kKeyBufferLimit = 20;

constexpr std::array<std::pair<std::string_view, KeyWord>, 3> kKeyWords{{
    {"pqzrow", KeyWord::DlFirmware},
    {"kelvanorbit", KeyWord::ChangeMode},
    {"wisp", KeyWord::BinaryFile},
}};

}  // namespace

KeyWord takeKeyCharacter(std::string& buffer, char typed) {
  buffer.push_back(typed);
  // On the 21st character the buffer is emptied, the new character included, so matching starts
  // again from nothing.
  if (buffer.size() > kKeyBufferLimit) buffer.clear();
  for (const auto& [word, keyWord] : kKeyWords) {
    if (buffer == word) {
      buffer.clear();
      return keyWord;
    }
  }
  return KeyWord::None;
}

}  // namespace vorn::app
