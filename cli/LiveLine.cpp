#include "cli/LiveLine.h"

#include <algorithm>

namespace vorn::cli {
namespace {

constexpr int kWidestBar = 30;
constexpr int kNarrowestBar = 10;

std::string bar(std::int64_t sent, std::int64_t total, int width) {
  const auto filled = total > 0 ? static_cast<int>(sent * width / total) : width;
  // Appended piece by piece: GCC 12 at -O3 takes "[" + std::string(...) for an overlapping copy.
  std::string text = "[";
  text.append(static_cast<std::size_t>(filled), '#');
  text.append(static_cast<std::size_t>(width - filled), '.');
  text += ']';
  return text;
}

std::string countText(std::int64_t sent, std::int64_t total) {
  return std::to_string(sent) + " / " + std::to_string(total) + " B";
}

// Room on a line of `columns`, the last column left free.
std::size_t roomIn(int columns) {
  return static_cast<std::size_t>(std::max(columns - 1, 1));
}

}  // namespace

std::string fittedToTerminal(std::string text, int columns) {
  const std::size_t room = roomIn(columns);
  if (text.size() > room) text.resize(room);
  return text;
}

std::string progressLineText(std::int64_t sent, std::int64_t total, std::string_view rate,
                             int columns) {
  const std::size_t room = roomIn(columns);
  const int percent = total > 0 ? static_cast<int>(sent * 100 / total) : 100;
  const std::string counts = countText(sent, total) + ' ' + std::to_string(percent) + '%';
  std::string text = rate.empty() ? counts : counts + ' ' + std::string(rate);
  if (text.size() > room) text = counts;
  // The bar takes what is left, with its brackets and a space.
  const auto left = static_cast<int>(room) - static_cast<int>(text.size()) - 3;
  if (left >= kNarrowestBar) text = bar(sent, total, std::min(left, kWidestBar)) + ' ' + text;
  return fittedToTerminal(std::move(text), columns);
}

std::string waitingLineText(std::int64_t sent, std::int64_t total, std::chrono::seconds waited,
                            int columns) {
  std::string text = "waiting for the printer: " + std::to_string(waited.count()) + " s";
  // A short command has no count to tell.
  if (total > 0) text += ", " + countText(sent, total);
  return fittedToTerminal(std::move(text), columns);
}

}  // namespace vorn::cli
