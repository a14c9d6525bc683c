/*
 * Draws a percentage progress bar and puts it in a borderless tool window that plays the download
 * layer's ProgressView role. TCGauge keeps its bounds and position in a GaugeRange plus a fill
 * colour; every setter stores the value and schedules a repaint, and paintEvent works out the
 * filled width from the range. TfrmProgress wraps one gauge in a sunken frame, passes the view's
 * calls on to it, and centres itself on its screen whenever it is shown. The last byte count from
 * showBytesSent is kept so that showWaiting can add confirmed bytes on top of it.
 */
#include "app/Progress.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Mirrors each channel within 0..255 and keeps full opacity: white gives black, and the default
// blue (0,0,255) gives yellow (255,255,0).
QColor inverted(const QColor& color) {
  return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

// Any colour other than Red becomes blue, the gauge's starting fore colour.
QColor gaugeColor(vorn::download::GaugeColor color) {
  return color == vorn::download::GaugeColor::Red ? QColor(Qt::red) : QColor(Qt::blue);
}

}  // namespace

TCGauge::TCGauge(QWidget* parent) : QWidget(parent) {}

void TCGauge::setForeColor(const QColor& color) {
  foreColor_ = color;
  update();
}

void TCGauge::setMinValue(std::int32_t value) {
  range_.setMinValue(value);
  update();
}

void TCGauge::setMaxValue(std::int32_t value) {
  range_.setMaxValue(value);
  update();
}

void TCGauge::setProgress(std::int32_t value) {
  range_.setProgress(value);
  update();
}

void TCGauge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect whole = rect();
  // Done in 64 bits so that neither the span nor width times done can overflow an int32. Example:
  // width 668, range 0..200, progress 50 gives 668*50/200 = 167 filled pixels. An empty or
  // inverted span leaves the bar unfilled and avoids dividing by zero.
  const std::int64_t span = std::int64_t{MaxValue()} - MinValue();
  const std::int64_t done = std::int64_t{Progress()} - MinValue();
  const int filledWidth = span > 0 ? static_cast<int>(whole.width() * done / span) : 0;
  const QRect filled(whole.left(), whole.top(), filledWidth, whole.height());
  const QRect empty(whole.left() + filledWidth, whole.top(), whole.width() - filledWidth,
                    whole.height());

  painter.fillRect(empty, Qt::white);
  painter.fillRect(filled, foreColor_);

  // The text is drawn twice, each time clipped to one part of the bar, so that it reads as the
  // inverse of whatever lies beneath it.
  const QString text = QString::number(percentDone()) + QLatin1Char('%');
  painter.setFont(font());
  painter.setClipRect(empty);
  // Over the white part the text is black; over the filled part it is the fore colour's inverse.
  painter.setPen(inverted(Qt::white));
  painter.drawText(whole, Qt::AlignCenter, text);
  painter.setClipRect(filled);
  painter.setPen(inverted(foreColor_));
  painter.drawText(whole, Qt::AlignCenter, text);
}

TfrmProgress::TfrmProgress(QWidget* owner, std::int32_t maximum, std::int32_t minimum,
                           std::int32_t position)
    // A tool window: the window system keeps it above its owner (transient for it) and moves it
    // along, as the operator expects of a progress window.
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("Progress"));
  setFixedSize(670, 75);
  QFont windowFont = font();
  windowFont.setPixelSize(12);
  setFont(windowFont);

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);
  ggProgress = new TCGauge(Panel1);

  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(ggProgress);
  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setContentsMargins(0, 0, 0, 0);
  windowLayout->addWidget(Panel1);

  // The position is set last, so it is held within the final bounds rather than the ones left by
  // the previous call.
  ggProgress->setMaxValue(maximum);
  ggProgress->setMinValue(minimum);
  ggProgress->setProgress(position);
}

void TfrmProgress::show() {
  // The widget may not have a screen yet, so the primary screen is used instead; with neither, the
  // window keeps its position. On a 1920x1080 screen the 670x75 window lands at (625, 502).
  const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (where != nullptr) {
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(where->geometry().center());
    move(placed.topLeft());
  }
  QWidget::show();
}

void TfrmProgress::hide() {
  QWidget::hide();
}

void TfrmProgress::setForeColor(vorn::download::GaugeColor color) {
  ggProgress->setForeColor(gaugeColor(color));
}

void TfrmProgress::setMaxValue(std::int32_t value) {
  ggProgress->setMaxValue(value);
}

void TfrmProgress::setProgress(std::int32_t value) {
  ggProgress->setProgress(value);
}

void TfrmProgress::showBytesSent(std::int64_t sent) {
  lastSent_ = sent;
  // Stored so that a later showWaiting can measure its confirmed bytes from this count.
  ggProgress->setProgress(vorn::download::gaugePositionAfter(sent));
}

void TfrmProgress::showWaiting(std::int64_t confirmed, std::chrono::milliseconds) {
  // The waited time is not used; only sent plus confirmed bytes move the gauge.
  ggProgress->setProgress(vorn::download::gaugePositionAfter(lastSent_ + confirmed));
}

std::int32_t TfrmProgress::progress() const {
  return ggProgress->Progress();
}

std::int32_t TfrmProgress::maxValue() const {
  return ggProgress->MaxValue();
}
