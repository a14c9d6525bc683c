/*
 * Matches the fixed parts of a frame at a cursor over captured bytes. Each method advances past
 * what it accepts and answers Yes, No or Short, so a caller can tell a byte that differs from a
 * capture that was cut off mid-frame.
 */
#include "decode/WireReader.h"

#include <algorithm>

namespace vorn::decode {

namespace {

bool isDigit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

}  // namespace

// The count is clamped to what remains, so asking past the end gives fewer bytes rather than
// reading out of range. For example, asking for 10 with 4 left returns 4 and leaves the cursor at
// the end.
std::span<const std::uint8_t> WireReader::take(std::size_t count) {
  const std::size_t length = std::min(count, remaining());
  const auto bytes = data_.subspan(at_, length);
  at_ += length;
  return bytes;
}

Match WireReader::literal(std::string_view text) {
  for (const char expected : text) {
    // The end is checked before the comparison, so a capture that ends partway through a matching
    // prefix reads as Short rather than No.
    if (atEnd()) return Match::Short;
    if (data_[at_] != static_cast<std::uint8_t>(expected)) return Match::No;
    ++at_;
  }
  return Match::Yes;
}

Match WireReader::number(std::size_t maxDigits, std::uint64_t& value) {
  value = 0;
  std::size_t count = 0;
  while (!atEnd() && isDigit(data_[at_])) {
    // One digit beyond maxDigits gives No, with the cursor left on that extra digit. With
    // maxDigits 3, "1234," stops on the '4'.
    if (count == maxDigits) return Match::No;
    value = value * 10 + (data_[at_] - '0');
    ++count;
    ++at_;
  }
  // The end is tested before the digit count, so digits that run up to the end of the stream are
  // Short even when some were read. A cursor already at the end is Short as well.
  if (atEnd()) return Match::Short;
  return count == 0 ? Match::No : Match::Yes;
}

Match WireReader::decimal(std::size_t maxDigits, std::string_view& text) {
  const std::size_t start = at_;
  std::uint64_t ignored = 0;
  const Match match = number(maxDigits, ignored);
  // The text covers whatever number() consumed, even on No or Short.
  text = std::string_view(reinterpret_cast<const char*>(data_.data() + start), at_ - start);
  return match;
}

Match WireReader::digits(std::size_t count, std::string_view& text) {
  const std::size_t start = at_;
  for (std::size_t i = 0; i < count; ++i) {
    if (atEnd()) return Match::Short;
    if (!isDigit(data_[at_])) return Match::No;
    ++at_;
  }
  // The text is set only on Yes. On No or Short it keeps its old value, and the cursor stays after
  // the digits that did match.
  text = std::string_view(reinterpret_cast<const char*>(data_.data() + start), count);
  return Match::Yes;
}

}  // namespace vorn::decode
