#pragma once

#include <chrono>
#include <cstdint>

namespace vorn::download {

enum class GaugeColor { Blue, Red };

// The progress window and its gauge, as the operations drive them.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void setForeColor(GaugeColor color) = 0;
  virtual void setMaxValue(std::int32_t value) = 0;
  // The gauge keeps the value within its minimum and maximum.
  virtual void setProgress(std::int32_t value) = 0;
  // After each step of a transfer: `sent` bytes of the file went out. A view shows that count in
  // its own way; the window's gauge stands one further (see gaugePositionAfter).
  virtual void showBytesSent(std::int64_t sent) = 0;
  // While the port waits on a write: `confirmed` bytes of it went out beyond the last count shown,
  // and the port has waited `waited` on it.
  virtual void showWaiting(std::int64_t confirmed, std::chrono::milliseconds waited) = 0;
  virtual std::int32_t progress() const = 0;
  virtual std::int32_t maxValue() const = 0;
};

}  // namespace vorn::download
