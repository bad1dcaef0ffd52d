#pragma once
// "DtmCoreCtrl.ctrlBarGraph": one observed value as a value bar above its scale, with four small
// indicators (ImgTempMin, ImgTempMax, ImgFullMin, ImgFullMax) and two lines that mark the lowest
// and highest value over the last 300 seconds (cyan) and since the start (yellow). It lays itself
// out from its width and keeps its own height.

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "Ctrl/bar/BarStatistics.h"

namespace qv {

class Indicator;
class Scale;
class Slider;
class ValueBar;

class BarGraph : public QWidget {
public:
  explicit BarGraph(QWidget* parent = nullptr);

  double Value() const;
  // Shows the value; a normal value also counts for the indicators (at the current time).
  void SetValue(double value);
  const std::string& Label() const { return label_; }
  void SetLabel(const std::string& label);
  const std::string& Unit() const { return unit_; }
  void SetUnit(const std::string& unit);
  QColor BarColor() const;
  void SetBarColor(const QColor& color);
  // Sorts the limits; equal limits change nothing.
  void SetRange(double min, double max);
  void GetRange(double& min, double& max) const;
  bool IndicatorsVisible() const { return indicatorsVisible_; }
  // Starts the statistics again.
  void SetIndicatorsVisible(bool value);

  // The height the control keeps at that width.
  int HeightFor(int width) const;
  // The slider above the bar (hidden at first); showing it lays the control out again.
  bool SliderVisible() const { return sliderVisible_; }
  void SetSliderVisible(bool value);
  bool SliderEnabled() const;
  void SetSliderEnabled(bool value);
  double SliderValue() const;
  void SetSliderValue(double value);
  bool ScaleInteractive() const;
  void SetScaleInteractive(bool value);
  // 0 no border, 1 a single line.
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  // The slider's confirmed value.
  std::function<void(double)> sliderValueChange;

  Scale& ScaleWidget() const { return *scale_; }
  Slider& SliderWidget() const { return *slider_; }
  ValueBar& Bar() const { return *bar_; }
  const BarStatistics& Statistics() const { return statistics_; }
  // Indicator i (temporary min, temporary max, full min, full max).
  Indicator& IndicatorAt(int i) const;
  bool IndicatorShown(int i) const;
  int IndicatorX(int i) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void LayOut();
  void RangeChanged();
  void PlaceIndicators();
  void ShowCaption();

  ValueBar* bar_ = nullptr;
  Scale* scale_ = nullptr;
  Slider* slider_ = nullptr;
  bool sliderVisible_ = false;
  int borderStyle_ = 0;
  std::string label_, unit_;
  bool indicatorsVisible_ = true;
  bool indicatorRoom_ = true;
  BarStatistics statistics_;
  std::array<QPointer<Indicator>, 4> indicators_{};  // gone first while the graph is destroyed
  int indicatorTop_ = 0;
};

}  // namespace qv
