#pragma once
// "DtmCoreCtrl.ctrlBar": the horizontal value bar. It fills a bar in proportion to a value between
// a minimum and a maximum and writes the value (or a caption) on it; the text takes the colour
// complement of what lies under it, over the bar and over the background.

#include <QWidget>

#include <string>

#include "platform/propertybag/PropertyBag.h"

namespace qv {

class ValueBar : public QWidget, public IPersistPropertyBag {
public:
  enum LabelStyle { kNoText = 0, kValueText = 1, kCaptionText = 2 };

  explicit ValueBar(QWidget* parent = nullptr);

  double MinValue() const { return min_; }
  void SetMinValue(double value);
  double MaxValue() const { return max_; }
  void SetMaxValue(double value);
  double Value() const { return value_; }
  void SetValue(double value);
  QColor BarColor() const { return barColor_; }
  void SetBarColor(const QColor& color);
  QColor BackColor() const { return backColor_; }
  void SetBackColor(const QColor& color);
  int LabelStyleValue() const { return labelStyle_; }
  void SetLabelStyle(int style);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& CurrentFormat() const { return format_; }
  void SetCurrentFormat(const std::string& format) { format_ = format; }
  bool AutoCalcFormat() const { return autoFormat_; }
  void SetAutoCalcFormat(bool value) { autoFormat_ = value; }
  // 0 left, 1 right, 2 centred.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool value);
  // 0 none, 1 a flat single line, 2 a sunken frame (any other value is read as 2).
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);

  // IPersistPropertyBag: a value equal to its writing default is left out; reading applies the
  // keys in their order through the properties.
  void Save(PropertyBag& bag) const override;
  void Load(const PropertyBag& bag) override;

  // The text shown.
  const QString& Text() const { return text_; }

  // The complement (24 bits) of a colour: the text colour over it.
  static QColor Complement(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void UpdateLabel();

  double min_ = 0, max_ = 100, value_ = 0;
  QColor barColor_{0, 0, 255}, backColor_{0, 0, 0};
  int labelStyle_ = kValueText;
  std::string caption_, format_;
  bool autoFormat_ = true;
  int alignment_ = 2;
  bool fontBold_ = false;
  int borderStyle_ = 0;
  QString text_ = "0";
  int lastFillLeft_ = 0, lastFillWidth_ = 0;
  bool lastFillVisible_ = false;
};

}  // namespace qv
