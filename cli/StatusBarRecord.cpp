/*
 * Reads the byte count and the checksum back out of the last status bar text kept.
 */
#include "cli/StatusBarRecord.h"

#include <charconv>

namespace vorn::cli {
namespace {

constexpr std::string_view kCrcMark = "CRC=";

}  // namespace

std::optional<std::int64_t> StatusBarRecord::bytes() const {
  std::int64_t count = 0;
  const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), count);
  const std::string_view after(end, static_cast<std::size_t>(text_.data() + text_.size() - end));
  // A number counts only when " Bytes" follows it: "513 Bytes" gives 513, "Sending" nothing.
  if (error != std::errc() || !after.starts_with(" Bytes")) return std::nullopt;
  return count;
}

std::optional<std::string> StatusBarRecord::crc() const {
  const auto mark = text_.find(kCrcMark);
  if (mark == std::string::npos) return std::nullopt;
  // Everything after CRC= is the checksum.
  return text_.substr(mark + kCrcMark.size());
}

}  // namespace vorn::cli
