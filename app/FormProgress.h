#pragma once

#include <functional>
#include <utility>

#include "download/ProgressView.h"

namespace vorn::app {

// The main window's progress role. Closing the window deletes its progress window, and a later
// step of an operation shows a new one; so each call asks for the current one.
class FormProgress : public download::ProgressView {
 public:
  explicit FormProgress(std::function<download::ProgressView&()> current)
      : current_(std::move(current)) {}

  void show() override { current_().show(); }
  void hide() override { current_().hide(); }
  void setForeColor(download::GaugeColor color) override { current_().setForeColor(color); }
  void setMaxValue(std::int32_t value) override { current_().setMaxValue(value); }
  void setProgress(std::int32_t value) override { current_().setProgress(value); }
  void showBytesSent(std::int64_t sent) override { current_().showBytesSent(sent); }
  void showWaiting(std::int64_t confirmed, std::chrono::milliseconds waited) override {
    current_().showWaiting(confirmed, waited);
  }
  std::int32_t progress() const override { return current_().progress(); }
  std::int32_t maxValue() const override { return current_().maxValue(); }

 private:
  std::function<download::ProgressView&()> current_;
};

}  // namespace vorn::app
