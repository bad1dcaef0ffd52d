#pragma once
// "DtmCoreCtrl.ctrlSlider": a horizontal slider above the bar graph's bar. It maps a value within
// the actual range of its scale onto the thumb's place, lets the user drag the thumb or type a
// value into it, and reports a value through valueChanged once the thumb has confirmed it.

#include <QWidget>

#include <functional>
#include <string>

#include "Ctrl/bar/SliderButton.h"

class QFrame;

namespace qv {

class Scale;

class Slider : public QWidget {
public:
  static constexpr int kMargin = 30;
  static constexpr int kThumbHeight = 51;

  explicit Slider(QWidget* parent = nullptr);

  // The scale's range maximum, minimum and resolution; then the thumb is placed.
  void SetRange(double min, double max, double resolution);
  // The scale's actual maximum and minimum; then the thumb is placed.
  void SetActualRange(double min, double max);
  double Value() const { return value_; }
  // Stores the value and places the thumb; the thumb's text stays.
  void SetValue(double value);
  // Stores the value and gives the thumb its formatted text as the confirmed one; the thumb moves
  // at the next placement.
  void SetConfirmedValue(double value);
  bool SliderEnabled() const { return thumb_->Enabled(); }
  void SetSliderEnabled(bool value) { thumb_->SetEnabled(value); }
  const std::string& DisplayFormat() const { return format_; }
  void SetDisplayFormat(const std::string& format) { format_ = format; }
  int GetMargin() const { return kMargin; }
  bool Dragging() const { return dragging_; }

  Scale& ScaleWidget() const { return *scale_; }
  SliderButton& Thumb() const { return *thumb_; }

  // A confirmed thumb text has set a new value.
  std::function<void(double)> valueChanged;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void PlaceThumb();
  void ThumbMouse(SliderButton::MouseAction action, Qt::MouseButtons buttons, int x);
  // The text as a number within the actual range.
  std::optional<double> InRange(const std::string& text) const;
  std::string Formatted(double value) const;

  Scale* scale_ = nullptr;
  QFrame* line_ = nullptr;
  SliderButton* thumb_ = nullptr;
  double value_ = 0;
  std::string format_;
  bool dragging_ = false;
  int dragStartX_ = 0;
};

}  // namespace qv
