#pragma once

#include <QColor>
#include <QWidget>

#include "download/GaugeRange.h"
#include "download/ProgressView.h"

class QFrame;

// The progress bar: white background, the done part filled in the fore colour from the left, and
// the percentage centred over it, drawn inverted against what lies beneath.
class TCGauge : public QWidget {
  Q_OBJECT
 public:
  explicit TCGauge(QWidget* parent);

  QColor ForeColor() const { return foreColor_; }
  void setForeColor(const QColor& color);
  std::int32_t MinValue() const { return range_.minValue(); }
  std::int32_t MaxValue() const { return range_.maxValue(); }
  std::int32_t Progress() const { return range_.progress(); }
  void setMinValue(std::int32_t value);
  void setMaxValue(std::int32_t value);  // 0 is not taken; below MinValue throws
  void setProgress(std::int32_t value);  // kept within [MinValue, MaxValue]
  int percentDone() const { return range_.percentDone(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  vorn::download::GaugeRange range_;
  QColor foreColor_{Qt::blue};
};

// The borderless progress window, 670 x 75, centred whenever it is shown.
class TfrmProgress : public QWidget, public vorn::download::ProgressView {
  Q_OBJECT
 public:
  TfrmProgress(QWidget* owner, std::int32_t maximum, std::int32_t minimum, std::int32_t position);

  TCGauge* ggProgress = nullptr;
  QFrame* Panel1 = nullptr;

  // ProgressView
  void show() override;
  void hide() override;
  void setForeColor(vorn::download::GaugeColor color) override;
  void setMaxValue(std::int32_t value) override;
  void setProgress(std::int32_t value) override;
  void showBytesSent(std::int64_t sent) override;
  void showWaiting(std::int64_t confirmed, std::chrono::milliseconds waited) override;
  std::int32_t progress() const override;
  std::int32_t maxValue() const override;

 private:
  std::int64_t lastSent_ = 0;
};
