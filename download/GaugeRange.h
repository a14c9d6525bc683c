#pragma once

#include <cstdint>

namespace vorn::download {

// The value rules of the progress gauge, apart from its drawing: a maximum of 0 is not taken, a
// maximum below the minimum is refused, and the position stays within [minimum, maximum].
class GaugeRange {
 public:
  std::int32_t minValue() const { return min_; }
  std::int32_t maxValue() const { return max_; }
  std::int32_t progress() const { return progress_; }

  // Throws std::invalid_argument for a maximum below the minimum.
  void setMaxValue(std::int32_t value);
  void setMinValue(std::int32_t value);
  void setProgress(std::int32_t value);
  // Whole percent done, fractions dropped.
  int percentDone() const;

 private:
  std::int32_t min_ = 0;
  std::int32_t max_ = 100;
  std::int32_t progress_ = 0;
};

}  // namespace vorn::download
