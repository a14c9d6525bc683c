#pragma once

#include "cli/Reporter.h"
#include "download/GaugeRange.h"
#include "download/ProgressView.h"

namespace vorn::cli {

// The progress window as a terminal shows it: the gauge's rules, told to the reporter as the bytes
// sent of the total.
class TerminalProgress : public download::ProgressView {
 public:
  explicit TerminalProgress(Reporter& reporter) : reporter_(reporter) {}

  void show() override {}
  void hide() override {}
  void setForeColor(download::GaugeColor) override {}
  void setMaxValue(std::int32_t value) override { range_.setMaxValue(value); }
  void setProgress(std::int32_t value) override;
  void showBytesSent(std::int64_t sent) override;
  // The line stays as it is; a stall gets its own line once the manners of the terminal allow.
  void showWaiting(std::int64_t, std::chrono::milliseconds) override {}
  std::int32_t progress() const override { return range_.progress(); }
  std::int32_t maxValue() const override { return range_.maxValue(); }

 private:
  Reporter& reporter_;
  download::GaugeRange range_;
};

}  // namespace vorn::cli
