#pragma once

#include <cstdint>

namespace vorn::download {

// The value rules of the progress gauge, apart from its drawing: a maximum of 0 is not taken, a
// maximum below the minimum is refused, and the position stays within [minimum, maximum].
// Where the window's gauge stands once `bytesSent` bytes went out: one further, as the window
// has always shown it ("513 Bytes" after the first 512), within the gauge's integer range. The
// gauge itself keeps it within its maximum.
std::int32_t gaugePositionAfter(std::int64_t bytesSent);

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
