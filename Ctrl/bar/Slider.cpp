/*
 * Combines a scale, a line and a thumb into one control around value_. Calls from the owner store
 * a value or range and place the thumb. A drag updates value_ at once and writes the thumb's text,
 * which then waits like typed text; only when the thumb confirms it does valueChanged run.
 */
#include "Ctrl/bar/Slider.h"

#include <QFrame>

#include "Ctrl/bar/BarRules.h"
#include "Ctrl/bar/Scale.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/NumberFormat.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

constexpr int kScaleTop = 40;
constexpr int kScaleHeight = 13;
constexpr int kLineTop = 20;
constexpr int kLineInset = 28;

}  // namespace

Slider::Slider(QWidget* parent) : QWidget(parent) {
  setObjectName("ctrlSlider");
  scale_ = new Scale(this);
  scale_->setGeometry(0, kScaleTop, width(), kScaleHeight);
  scale_->SetMarginLow(kMargin);
  scale_->SetMarginHigh(kMargin);
  scale_->SetTicksHeight(3);
  QFont font = scale_->font();
  font.setPixelSize(9);
  scale_->setFont(font);
  line_ = new QFrame(this);
  line_->setObjectName("SliderLine");
  line_->setStyleSheet("background: black;");
  thumb_ = new SliderButton(this);
  thumb_->raise();
  thumb_->validateValue = [this](const std::string& text) { return InRange(text).has_value(); };
  thumb_->valueChange = [this](const std::string& text) {
    // Checked again because the actual range may have changed while the text was waiting.
    const auto value = InRange(text);
    if (!value) return;
    SetValue(*value);
    if (valueChanged) valueChanged(value_);
  };
  thumb_->mouse = [this](SliderButton::MouseAction action, Qt::MouseButtons buttons, int x, int) {
    ThumbMouse(action, buttons, x);
  };
  SetConfirmedValue(0);  // no format yet: the thumb starts with "0"
  format_ = "0.0#";
  setFixedHeight(kScaleTop + kScaleHeight);
}

void Slider::SetRange(double min, double max, double resolution) {
  scale_->SetRange(min, max, resolution);
  PlaceThumb();
}

void Slider::SetActualRange(double min, double max) {
  scale_->SetActualRange(min, max);
  PlaceThumb();
}

void Slider::SetValue(double value) {
  // The value is not clamped here; one outside the range puts the thumb at the nearer end.
  value_ = value;
  PlaceThumb();
}

void Slider::SetConfirmedValue(double value) {
  value_ = value;
  thumb_->SetValue(Formatted(value));
}

std::string Slider::Formatted(double value) const {
  return format_.empty() ? Variant(value).ToString() : FormatNumber(value, format_);
}

std::optional<double> Slider::InRange(const std::string& text) const {
  // Text that does not convert gives an empty result, the same as a number out of range. Both
  // limits are accepted.
  const auto value = TryValue([&] { return CDbl(Variant(text)); });
  if (!value || *value < scale_->ActualRangeMin() || *value > scale_->ActualRangeMax()) return std::nullopt;
  return value;
}

void Slider::PlaceThumb() {
  thumb_->move(BarRules::ThumbLeft(value_, scale_->ActualRangeMin(), scale_->ActualRangeMax(), width()), 0);
}

void Slider::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scale_->setGeometry(0, kScaleTop, width(), kScaleHeight);
  line_->setGeometry(kLineInset, kLineTop, std::max(0, width() - 2 * kLineInset), 5);
  PlaceThumb();
}

void Slider::ThumbMouse(SliderButton::MouseAction action, Qt::MouseButtons buttons, int x) {
  const bool left = buttons.testFlag(Qt::LeftButton);
  switch (action) {
    case SliderButton::MouseAction::Down:
      if (!left) {
        dragging_ = false;
      } else if (!dragging_) {
        dragging_ = true;
        dragStartX_ = x;
      }
      return;
    case SliderButton::MouseAction::Up:
      // On release, buttons holds just the button let go, so releasing another one keeps the drag.
      if (left) dragging_ = false;
      return;
    case SliderButton::MouseAction::Move:
      break;
  }
  if (!left || !dragging_) {
    dragging_ = false;
    return;
  }
  const double a = scale_->ActualRangeMin();
  const double b = scale_->ActualRangeMax();
  // x is relative to the thumb, which itself moves, so its current place is added. Grabbed at 20
  // with the thumb at 75, a move to 35 gives 90, which is 30 on a range of 0 to 100 at width 361.
  const std::string text = Formatted(BarRules::DragValue(thumb_->x() + x - dragStartX_, a, b, width()));
  // Reading the text back makes value_ exactly what is shown: 33.333 becomes 33.33 with "0.0#". A
  // failed conversion falls back to value_ and so changes nothing.
  const double v = TryValue([&] { return CDbl(Variant(text)); }).value_or(value_);
  if (v == value_) return;
  SetValue(v);
  // Restarts the thumb's wait if the text is accepted, so the countdown runs from the last
  // movement.
  thumb_->SetValueText(text);
}

}  // namespace qv
