/*
 * Joins a value bar, a scale, an optional slider and four markers in one widget. A new value goes
 * to the bar and, while the indicators are on, into the statistics from which PlaceIndicators sets
 * the markers. The scale holds the range, and RangeChanged copies it to bar and slider, whether
 * SetRange or the scale itself changed it. LayOut derives the geometry from the width through
 * BarRules and ends with PlaceIndicators, since marker positions depend on both geometry and
 * range.
 */
#include "Ctrl/bar/BarGraph.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Ctrl/bar/BarRules.h"
#include "Ctrl/bar/Indicator.h"
#include "Ctrl/bar/Scale.h"
#include "Ctrl/bar/Slider.h"
#include "Ctrl/bar/ValueBar.h"
#include "platform/automation/OleDate.h"

namespace qv {
namespace {

// Taken off a scale position to get a marker's left edge and added again in paintEvent to find its
// centre.
constexpr int kIndicatorHalf = 6;
const QColor kRecentColor(0x00, 0xFF, 0xFF);
const QColor kFullColor(0xFF, 0xFF, 0x00);
const QColor kIndicatorMask(0xFF, 0x00, 0x00);  // OLE colour 255
// The order matters: 0 and 1 are the recent pair, 2 and 3 the full pair, and PlaceIndicators and
// paintEvent index them that way.
constexpr const char* kIndicatorNames[] = {"ImgTempMin", "ImgTempMax", "ImgFullMin", "ImgFullMax"};

}  // namespace

BarGraph::BarGraph(QWidget* parent) : QWidget(parent) {
  setObjectName("ctrlBarGraph");
  bar_ = new ValueBar(this);
  scale_ = new Scale(this);
  slider_ = new Slider(this);
  slider_->hide();
  // Made after bar and scale, so the markers lie above them.
  for (std::size_t i = 0; i < indicators_.size(); ++i) {
    auto* indicator = new Indicator(this);
    indicator->setObjectName(kIndicatorNames[i]);
    indicator->SetPicture(Indicator::MarkerPicture(static_cast<int>(i) + 1, kIndicatorMask));
    indicator->SetMaskColor(kIndicatorMask);
    indicator->hide();
    indicators_[i] = indicator;
  }
  // Looks up sliderValueChange at the time of the call, so the owner can set or replace it after
  // construction.
  slider_->valueChanged = [this](double value) {
    if (sliderValueChange) sliderValueChange(value);
  };
  scale_->SetRangeChangedHandler([this] { RangeChanged(); });
  setMinimumWidth(70);
  RangeChanged();
  LayOut();
}

double BarGraph::Value() const { return bar_->Value(); }

void BarGraph::SetValue(double value) {
  bar_->SetValue(value);
  // The bar gets every value, but NaN and infinity stay out of the statistics, where they would
  // spoil the lowest and highest value.
  if (indicatorsVisible_ && std::isfinite(value)) {
    statistics_.Add(value, Now());
    PlaceIndicators();
  }
}

void BarGraph::SetLabel(const std::string& label) {
  label_ = label;
  ShowCaption();
}

void BarGraph::SetUnit(const std::string& unit) {
  unit_ = unit;
  ShowCaption();
}

void BarGraph::ShowCaption() {
  // Label "Level" with unit "bar" gives "Level [bar]"; without a unit the label stands alone.
  scale_->SetCaption(QString::fromStdString(unit_.empty() ? label_ : label_ + " [" + unit_ + "]"));
}

QColor BarGraph::BarColor() const { return bar_->BarColor(); }
void BarGraph::SetBarColor(const QColor& color) { bar_->SetBarColor(color); }

void BarGraph::SetRange(double min, double max) {
  const auto limits = BarRules::BarScale(min, max);
  if (!limits) return;
  scale_->SetRange(limits->rangeMin, limits->rangeMax, limits->resolution);
  scale_->SetActualRange(limits->shownMin, limits->shownMax);
  RangeChanged();
}

// Reads the scale's present range, not the limits last passed to SetRange, so it also reflects a
// change made at the scale.
void BarGraph::GetRange(double& min, double& max) const {
  min = scale_->ActualRangeMin();
  max = scale_->ActualRangeMax();
}

// Uses the same rules as LayOut, so the answer matches the height the control takes at that width
// with its present settings.
int BarGraph::HeightFor(int width) const {
  return BarRules::LayOutBarGraph(width, sliderVisible_, slider_->height(), indicatorsVisible_).height;
}

void BarGraph::SetSliderVisible(bool value) {
  sliderVisible_ = value;
  slider_->setVisible(value);
  LayOut();
}

bool BarGraph::SliderEnabled() const { return slider_->SliderEnabled(); }
void BarGraph::SetSliderEnabled(bool value) { slider_->SetSliderEnabled(value); }
double BarGraph::SliderValue() const { return slider_->Value(); }
void BarGraph::SetSliderValue(double value) { slider_->SetConfirmedValue(value); }
bool BarGraph::ScaleInteractive() const { return scale_->Interactive(); }
void BarGraph::SetScaleInteractive(bool value) { scale_->SetInteractive(value); }

void BarGraph::SetBorderStyle(int style) {
  borderStyle_ = style;
  update();
}

void BarGraph::SetIndicatorsVisible(bool value) {
  indicatorsVisible_ = value;
  // Happens on every call, so passing true again also drops the history; the markers stay hidden
  // until the next finite value.
  statistics_.Restart();
  for (const auto& indicator : indicators_) {
    if (indicator) indicator->hide();
  }
  LayOut();
}

void BarGraph::RangeChanged() {
  bar_->SetMaxValue(scale_->ActualRangeMax());
  bar_->SetMinValue(scale_->ActualRangeMin());
  slider_->SetActualRange(scale_->ActualRangeMin(), scale_->ActualRangeMax());
  slider_->SetRange(scale_->RangeMin(), scale_->RangeMax(), scale_->RangeRes());
  PlaceIndicators();
}

Indicator& BarGraph::IndicatorAt(int i) const { return *indicators_.at(static_cast<std::size_t>(i)); }

bool BarGraph::IndicatorShown(int i) const {
  const auto& indicator = indicators_.at(static_cast<std::size_t>(i));
  // isHidden reports the marker's own state; isVisible would be false as long as the graph itself
  // is not on screen.
  return indicator && !indicator->isHidden();
}
int BarGraph::IndicatorX(int i) const { return IndicatorAt(i).x(); }

// Starts with no marker shown and marks those it can place, so a missing range position, lack of
// room or empty statistics hide them without further code.
void BarGraph::PlaceIndicators() {
  std::array<bool, 4> shown{};
  if (indicatorsVisible_ && statistics_.Started() && indicatorRoom_) {
    const auto place = [&](std::size_t first, double low, double high) {
      const auto lowX = scale_->PositionOf(low);
      const auto highX = scale_->PositionOf(high);
      // A pair is placed only when both ends have a position, so its line never lacks an end.
      if (!lowX || !highX) return;
      // Keeps a marker at most 12 pixels beyond either edge: at width 200, x stays between -12 and
      // 212 however far the value is out of range.
      const auto clamp = [this](int x) { return std::clamp(x, -2 * kIndicatorHalf, width() + 2 * kIndicatorHalf); };
      const std::pair<int, double> ends[] = {{*lowX, low}, {*highX, high}};
      for (std::size_t end = 0; end < 2; ++end) {
        Indicator* indicator = indicators_[first + end];
        if (!indicator) continue;
        indicator->move(clamp(scale_->x() + ends[end].first - kIndicatorHalf), indicatorTop_);
        std::string format = bar_->CurrentFormat();
        indicator->setToolTip(
            QString::fromStdString(BarRules::ValueLabel(ends[end].second, format, bar_->AutoCalcFormat())));
        shown[first + end] = true;
      }
    };
    // Without recent values the first pair stays hidden while the full pair is still placed.
    if (const auto recent = statistics_.Recent()) place(0, recent->first, recent->second);
    place(2, statistics_.FullMin(), statistics_.FullMax());
  }
  for (std::size_t i = 0; i < indicators_.size(); ++i) {
    if (indicators_[i]) indicators_[i]->setVisible(shown[i]);
  }
  // The lines are painted from the marker positions, so moving the markers alone would leave old
  // lines behind.
  update();
}

void BarGraph::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void BarGraph::LayOut() {
  const auto l = BarRules::LayOutBarGraph(width(), sliderVisible_, slider_->height(), indicatorsVisible_);
  // A new height causes another resizeEvent and so another LayOut; the comparison ends that, as
  // the second pass finds the height already right.
  if (height() != l.height) setFixedHeight(l.height);
  indicatorRoom_ = l.indicators;
  indicatorTop_ = sliderVisible_ ? slider_->height() : 0;
  if (sliderVisible_) slider_->setGeometry(0, 0, width(), slider_->height());
  bar_->setGeometry(l.barLeft, l.barTop, l.barWidth, l.barHeight);
  scale_->setGeometry(0, l.scaleTop, width(), std::max(0, l.height - l.scaleTop));
  scale_->SetMarginLow(l.margin);
  scale_->SetMarginHigh(l.margin);
  // Rounds to the nearest pixel: a factor of 0.75 gives 7.5 and thus 8. The font below is held at
  // 1 point or more because Qt accepts only sizes above zero.
  scale_->SetTicksHeight(static_cast<int>(std::floor(10 * l.k + 0.5)));
  QFont font = scale_->font();
  font.setPointSizeF(std::max(1.0, 8 * l.k));
  scale_->setFont(font);
  PlaceIndicators();
}

// The line between the indicators of each pair; the indicators themselves lie above it.
void BarGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (borderStyle_ == 1) {
    painter.setPen(Qt::black);
    // drawRect puts its right and bottom lines one pixel beyond the given size, so the rectangle
    // is made smaller to keep them inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  for (int pair = 0; pair < 2; ++pair) {
    const int first = 2 * pair;
    if (!IndicatorShown(first) || !IndicatorShown(first + 1)) continue;
    // The full line runs one pixel below the recent one, at y 5 and 4 without a slider. Both are 3
    // pixels thick, so they overlap and the later, yellow one lies on top.
    const int y = indicatorTop_ + 4 + pair;
    painter.setPen(QPen(pair == 0 ? kRecentColor : kFullColor, 3));
    painter.drawLine(IndicatorX(first) + kIndicatorHalf, y, IndicatorX(first + 1) + kIndicatorHalf, y);
  }
}

}  // namespace qv
