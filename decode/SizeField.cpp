/*
 * Reads the decimal size field of download headers and notes the ways it breaks the senders'
 * rules.
 */
#include "decode/SizeField.h"

#include <algorithm>

namespace vorn::decode {

bool isSizeText(std::string_view text) {
  return !text.empty() && text.size() <= kSizeDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void announceSize(Frame& frame, std::string_view digits, std::uint64_t limit) {
  std::uint64_t size = 0;
  // isSizeText allows at most ten digits, so the sum stays far below 2^64; e.g. "0300" gives 300
  // and a SizeLeadingZero break.
  for (const char digit : digits) size = size * 10 + static_cast<std::uint64_t>(digit - '0');
  frame.announced = size;
  if (digits.size() > 1 && digits.front() == '0')
    frame.breaks.push_back(RuleBreak::SizeLeadingZero);
  if (size > limit) frame.breaks.push_back(RuleBreak::SizeOverLimit);
}

}  // namespace vorn::decode
