#include "Ctrl/bar/ValueBar.h"

#include <QPainter>

#include <cmath>

#include "Ctrl/bar/BarRules.h"

namespace qv {

ValueBar::ValueBar(QWidget* parent) : QWidget(parent) {
  setObjectName("ctrlBar");
  setMinimumHeight(7);
}

QColor ValueBar::Complement(const QColor& color) { return QColor::fromRgb(~color.rgb() & 0xFFFFFF); }

void ValueBar::SetMinValue(double value) {
  if (value == min_) return;
  min_ = value;
  update();
}

void ValueBar::SetMaxValue(double value) {
  if (value == max_) return;
  max_ = value;
  update();
}

void ValueBar::SetValue(double value) {
  if (value == value_ && std::isfinite(value)) return;
  value_ = value;
  UpdateLabel();
  update();
}

void ValueBar::SetBarColor(const QColor& color) {
  barColor_ = color;
  update();
}

void ValueBar::SetBackColor(const QColor& color) {
  backColor_ = color;
  update();
}

void ValueBar::SetLabelStyle(int style) {
  labelStyle_ = style;
  UpdateLabel();
  update();
}

void ValueBar::SetCaption(const std::string& caption) {
  caption_ = caption;
  UpdateLabel();
  update();
}

void ValueBar::UpdateLabel() {
  if (labelStyle_ == kCaptionText) {
    text_ = QString::fromStdString(caption_);
  } else if (labelStyle_ == kValueText) {
    text_ = QString::fromStdString(BarRules::ValueLabel(value_, format_, autoFormat_));
  } else {
    text_.clear();
  }
}

void ValueBar::paintEvent(QPaintEvent*) {
  if (height() <= 6) return;
  QPainter painter(this);
  painter.fillRect(rect(), backColor_);
  if (const auto fill = BarRules::FillOf(value_, min_, max_, width())) {
    lastFillVisible_ = fill->visible;
    lastFillLeft_ = fill->left;
    lastFillWidth_ = fill->width;
  }
  QFont font("Arial");
  font.setPixelSize(std::max(1, static_cast<int>(0.9 * height())));
  painter.setFont(font);
  painter.setPen(Complement(backColor_));
  painter.drawText(rect(), Qt::AlignCenter, text_);
  if (lastFillVisible_ && std::isfinite(value_)) {
    const QRect bar(lastFillLeft_, 0, lastFillWidth_, height());
    painter.fillRect(bar, barColor_);
    painter.setClipRect(bar);
    painter.setPen(Complement(barColor_));
    painter.drawText(rect(), Qt::AlignCenter, text_);
  }
}

}  // namespace qv
