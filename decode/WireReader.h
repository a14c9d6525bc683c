#pragma once

// A cursor over a captured stream that matches the fixed parts of a frame and tells apart bytes
// that differ from bytes that are missing because the capture ends.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vorn::decode {

enum class Match : std::uint8_t {
  Yes,
  No,     // a byte differs; the cursor stands on it
  Short,  // every byte present matched, but the stream ended; the cursor stands at its end
};

class WireReader {
 public:
  WireReader(std::span<const std::uint8_t> data, std::size_t at) : data_(data), at_(at) {}

  std::size_t position() const { return at_; }
  std::size_t remaining() const { return data_.size() - at_; }
  bool atEnd() const { return at_ == data_.size(); }
  std::uint8_t peek() const { return data_[at_]; }
  std::span<const std::uint8_t> take(std::size_t count);

  // Advances over at most `limit` bytes that satisfy `accept`.
  template <typename Accept>
  std::span<const std::uint8_t> takeWhile(Accept accept, std::size_t limit) {
    const std::size_t start = at_;
    while (at_ < data_.size() && at_ - start < limit && accept(data_[at_])) ++at_;
    return data_.subspan(start, at_ - start);
  }

  // Advances over the bytes that match `text`.
  Match literal(std::string_view text);

  // A decimal number of 1 to maxDigits digits; Short when the stream ends inside it, since more
  // digits might have followed.
  Match number(std::size_t maxDigits, std::uint64_t& value);

  // A decimal number of 1 to maxDigits digits, kept as text; Short as for number().
  Match decimal(std::size_t maxDigits, std::string_view& text);

  // Exactly `count` digits, kept as text.
  Match digits(std::size_t count, std::string_view& text);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_;
};

}  // namespace vorn::decode
