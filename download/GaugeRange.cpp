/*
 * Holds the progress gauge's numbers and pulls the position back inside the range whenever either
 * bound moves. It also maps a byte count to a gauge position.
 */
#include "download/GaugeRange.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vorn::download {

std::int32_t gaugePositionAfter(std::int64_t bytesSent) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(bytesSent + 1, std::numeric_limits<std::int32_t>::max()));
}

void GaugeRange::setMaxValue(std::int32_t value) {
  if (value == 0) return;
  if (value < min_) throw std::invalid_argument("gauge maximum below its minimum");
  max_ = value;
  progress_ = std::min(progress_, max_);
}

void GaugeRange::setMinValue(std::int32_t value) {
  if (value > max_) throw std::invalid_argument("gauge minimum above its maximum");
  min_ = value;
  progress_ = std::max(progress_, min_);
}

void GaugeRange::setProgress(std::int32_t value) {
  progress_ = std::clamp(value, min_, max_);
}

int GaugeRange::percentDone() const {
  const std::int64_t span = std::int64_t{max_} - min_;
  if (span <= 0) return 0;
  // Works in 64 bits so the span and the product cannot overflow: minimum 0, maximum 2000 and
  // position 513 give 51300 / 2000 = 25.
  return static_cast<int>((std::int64_t{progress_} - min_) * 100 / span);
}

}  // namespace vorn::download
