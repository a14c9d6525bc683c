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
  // The reporter is told the count with what the printer confirmed of the write under way.
  void showWaiting(std::int64_t confirmed, std::chrono::milliseconds waited) override;
  std::int32_t progress() const override { return range_.progress(); }
  std::int32_t maxValue() const override { return range_.maxValue(); }

 private:
  Reporter& reporter_;
  download::GaugeRange range_;
};

}  // namespace vorn::cli
