/*
 * Draws a horizontal axis and maps values to pixels on it. Painting and PositionOf share the
 * actual range and the margins, so ticks line up with whatever a caller places by PositionOf. The
 * full range and its resolution are only stored for readers and do not affect the drawing.
 */
#include "Ctrl/bar/Scale.h"

#include <QPainter>

#include <cmath>

namespace qv {
namespace {

// A step of 1, 2 or 5 times a power of ten that gives about `count` ticks over the span.
double NiceStep(double span, int count) {
  const double raw = span / std::max(count, 1);
  // The span must be positive for the logarithm. A span of 100 with count 4 gives raw 25 and power
  // 10, so the step is 50; raw 70 passes all three factors and gives 100.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double f : {1.0, 2.0, 5.0}) {
    if (raw <= f * power) return f * power;
  }
  return 10 * power;
}

}  // namespace

Scale::Scale(QWidget* parent) : QWidget(parent) { setObjectName("DScale"); }

void Scale::SetCaption(const QString& text) {
  caption_ = text;
  update();
}

void Scale::SetTicksHeight(int value) {
  ticksHeight_ = value;
  update();
}

void Scale::SetMarginLow(int value) {
  marginLow_ = value;
  update();
}

void Scale::SetMarginHigh(int value) {
  marginHigh_ = value;
  update();
}

void Scale::SetRange(double min, double max, double resolution) {
  rangeMin_ = min;
  rangeMax_ = max;
  rangeRes_ = resolution;
  update();
}

void Scale::SetActualRange(double min, double max) {
  const bool changed = min != actualMin_ || max != actualMax_;
  actualMin_ = min;
  actualMax_ = max;
  update();
  // Called last, so a handler that reads the scale sees the new limits; setting the same range
  // again does not call it.
  if (changed && rangeChanged_) rangeChanged_();
}

std::optional<int> Scale::PositionOf(double value) const {
  // The negated comparison also rejects NaN limits. With width 300, margins of 20 and a range of 0
  // to 100, value 25 lands on 85.
  if (!(actualMax_ > actualMin_) || !std::isfinite(value) || value < actualMin_ || value > actualMax_)
    return std::nullopt;
  const double span = width() - marginLow_ - marginHigh_;
  return marginLow_ + static_cast<int>(std::lround((value - actualMin_) * span / (actualMax_ - actualMin_)));
}

void Scale::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  const int left = marginLow_;
  const int right = width() - marginHigh_;
  painter.drawLine(left, 0, right, 0);
  if (actualMax_ > actualMin_ && right > left) {
    const double step = NiceStep(actualMax_ - actualMin_, std::max(2, (right - left) / 60));
    const QFontMetrics metrics(font());
    // Starts at the first multiple of the step inside the range. The tolerance keeps the last tick
    // when repeated addition overshoots, and the min below then keeps PositionOf from returning
    // nothing.
    for (double v = std::ceil(actualMin_ / step) * step; v <= actualMax_ + step * 1e-9; v += step) {
      const int x = *PositionOf(std::min(v, actualMax_));
      painter.drawLine(x, 0, x, ticksHeight_);
      // Rounding residue near zero would otherwise print as a tiny number or "-0".
      const QString text = QString::number(std::fabs(v) < step * 1e-9 ? 0.0 : v, 'g', 6);
      painter.drawText(x - metrics.horizontalAdvance(text) / 2, ticksHeight_ + metrics.ascent(), text);
    }
  }
  if (!caption_.isEmpty()) {
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignHCenter | Qt::AlignBottom, caption_);
  }
}

}  // namespace qv
