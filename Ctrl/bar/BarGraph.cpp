#include "Ctrl/bar/BarGraph.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Ctrl/bar/BarRules.h"
#include "Ctrl/bar/Scale.h"
#include "Ctrl/bar/Slider.h"
#include "Ctrl/bar/ValueBar.h"
#include "platform/automation/OleDate.h"

namespace qv {
namespace {

constexpr int kIndicatorHalf = 6;
const QColor kRecentColor(0x00, 0xFF, 0xFF);
const QColor kFullColor(0xFF, 0xFF, 0x00);

}  // namespace

BarGraph::BarGraph(QWidget* parent) : QWidget(parent) {
  setObjectName("ctrlBarGraph");
  bar_ = new ValueBar(this);
  scale_ = new Scale(this);
  slider_ = new Slider(this);
  slider_->hide();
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

void BarGraph::GetRange(double& min, double& max) const {
  min = scale_->ActualRangeMin();
  max = scale_->ActualRangeMax();
}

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
  statistics_.Restart();
  shown_.fill(false);
  LayOut();
}

void BarGraph::RangeChanged() {
  bar_->SetMaxValue(scale_->ActualRangeMax());
  bar_->SetMinValue(scale_->ActualRangeMin());
  slider_->SetActualRange(scale_->ActualRangeMin(), scale_->ActualRangeMax());
  slider_->SetRange(scale_->RangeMin(), scale_->RangeMax(), scale_->RangeRes());
  PlaceIndicators();
}

bool BarGraph::IndicatorShown(int i) const { return shown_.at(static_cast<std::size_t>(i)); }
int BarGraph::IndicatorX(int i) const { return x_.at(static_cast<std::size_t>(i)); }

void BarGraph::PlaceIndicators() {
  shown_.fill(false);
  if (indicatorsVisible_ && statistics_.Started() && indicatorRoom_) {
    const auto place = [this](int first, double low, double high) {
      const auto lowX = scale_->PositionOf(low);
      const auto highX = scale_->PositionOf(high);
      if (!lowX || !highX) return;
      const auto clamp = [this](int x) { return std::clamp(x, -2 * kIndicatorHalf, width() + 2 * kIndicatorHalf); };
      x_[static_cast<std::size_t>(first)] = clamp(scale_->x() + *lowX - kIndicatorHalf);
      x_[static_cast<std::size_t>(first + 1)] = clamp(scale_->x() + *highX - kIndicatorHalf);
      shown_[static_cast<std::size_t>(first)] = shown_[static_cast<std::size_t>(first + 1)] = true;
    };
    if (const auto recent = statistics_.Recent()) place(0, recent->first, recent->second);
    place(2, statistics_.FullMin(), statistics_.FullMax());
  }
  update();
}

void BarGraph::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void BarGraph::LayOut() {
  const auto l = BarRules::LayOutBarGraph(width(), sliderVisible_, slider_->height(), indicatorsVisible_);
  if (height() != l.height) setFixedHeight(l.height);
  indicatorRoom_ = l.indicators;
  indicatorTop_ = sliderVisible_ ? slider_->height() : 0;
  if (sliderVisible_) slider_->setGeometry(0, 0, width(), slider_->height());
  bar_->setGeometry(l.barLeft, l.barTop, l.barWidth, l.barHeight);
  scale_->setGeometry(0, l.scaleTop, width(), std::max(0, l.height - l.scaleTop));
  scale_->SetMarginLow(l.margin);
  scale_->SetMarginHigh(l.margin);
  scale_->SetTicksHeight(static_cast<int>(std::floor(10 * l.k + 0.5)));
  QFont font = scale_->font();
  font.setPointSizeF(std::max(1.0, 8 * l.k));
  scale_->setFont(font);
  PlaceIndicators();
}

// The indicators: small triangles pointing down at the value, joined by a line per pair.
void BarGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (borderStyle_ == 1) {
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const std::array<QColor, 4> colors = {kRecentColor, kRecentColor, kFullColor, kFullColor};
  for (int pair = 0; pair < 2; ++pair) {
    const auto first = static_cast<std::size_t>(2 * pair);
    if (!shown_[first]) continue;
    const int y = indicatorTop_ + 4 + pair;
    painter.setPen(QPen(colors[first], 3));
    painter.drawLine(x_[first] + kIndicatorHalf, y, x_[first + 1] + kIndicatorHalf, y);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (!shown_[i]) continue;
    const int x = x_[i] + kIndicatorHalf;
    const int top = indicatorTop_ + (i < 2 ? 0 : 2);
    const QPointF tip[] = {QPointF(x - 4, top), QPointF(x + 4, top), QPointF(x, top + 7)};
    painter.setPen(Qt::black);
    painter.setBrush(colors[i]);
    painter.drawPolygon(tip, 3);
  }
}

}  // namespace qv
