/*
 * Paints a bar whose length follows a value within a range, with a text on it, and keeps its
 * settings in a property bag. The setters store a setting and ask for a repaint; a new value,
 * label style or caption also rebuilds the text first. Painting draws that stored text and takes
 * the bar's geometry from BarRules.
 */
#include "Ctrl/bar/ValueBar.h"

#include <QPainter>

#include <cmath>

#include "Ctrl/bar/BarRules.h"
#include "Ctrl/bar/OleColor.h"

namespace qv {

ValueBar::ValueBar(QWidget* parent) : QWidget(parent) {
  setObjectName("ctrlBar");
  // paintEvent draws nothing at a height of 6 or less, so 7 is the smallest useful height.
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
  // NaN equals nothing, itself included, and the finite test lets a repeated infinity through, so
  // a special value rebuilds the label on every call.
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

void ValueBar::SetAlignment(int alignment) {
  alignment_ = alignment;
  update();
}

void ValueBar::SetFontBold(bool value) {
  fontBold_ = value;
  update();
}

void ValueBar::SetBorderStyle(int style) {
  borderStyle_ = style == 0 || style == 1 ? style : 2;
  update();
}

namespace {

constexpr std::int32_t kDefaultBarColor = 0xFF0000;  // blue
constexpr double kDefaultValue = 50;

// T is deduced from both value and default, so their types must match exactly: 100.0 rather than
// 100 for a double.
template <typename T>
void WriteUnlessDefault(PropertyBag& bag, const char* key, const T& value, const T& writingDefault) {
  if (value != writingDefault) bag.Write(key, Variant(value));
}

}  // namespace

void ValueBar::Save(PropertyBag& bag) const {
  WriteUnlessDefault(bag, "Caption", caption_, std::string());
  WriteUnlessDefault(bag, "LabelStyle", labelStyle_, 1);
  WriteUnlessDefault(bag, "Alignment", alignment_, 2);
  WriteUnlessDefault(bag, "BarBackColor", ToOleColor(backColor_), 0);
  WriteUnlessDefault(bag, "BarColor", ToOleColor(barColor_), kDefaultBarColor);
  // Written even at 0, because Load keeps the target's current style when this key is missing.
  bag.Write("Border", Variant(borderStyle_));
  WriteUnlessDefault(bag, "Value", value_, kDefaultValue);
  WriteUnlessDefault(bag, "MaxValue", max_, 100.0);
  WriteUnlessDefault(bag, "MinValue", min_, 0.0);
  WriteUnlessDefault(bag, "FontBold", fontBold_ ? 1 : 0, 0);
  WriteUnlessDefault(bag, "CurrentFormat", format_, std::string());
  WriteUnlessDefault(bag, "AutoCalcFormat", autoFormat_, true);
}

void ValueBar::Load(const PropertyBag& bag) {
  SetCaption(bag.Read("Caption", Variant(std::string())).ToString());
  SetLabelStyle(bag.Read("LabelStyle", Variant(1)).ToLong());
  SetAlignment(bag.Read("Alignment", Variant(2)).ToLong());
  SetBorderStyle(bag.Read("Border", Variant(borderStyle_)).ToLong());
  SetBackColor(FromOleColor(bag.Read("BarBackColor", Variant(ToOleColor(backColor_))).ToLong()));
  SetBarColor(FromOleColor(bag.Read("BarColor", Variant(ToOleColor(barColor_))).ToLong()));
  // A missing Value means 50, the number Save leaves out, not the 0 of a new bar.
  SetValue(bag.Read("Value", Variant(kDefaultValue)).ToDouble());
  SetMaxValue(bag.Read("MaxValue", Variant(100.0)).ToDouble());
  SetMinValue(bag.Read("MinValue", Variant(0.0)).ToDouble());
  SetFontBold(bag.Read("FontBold", Variant(0)).ToLong() != 0);
  SetCurrentFormat(bag.Read("CurrentFormat", Variant(std::string())).ToString());
  SetAutoCalcFormat(bag.Read("AutoCalcFormat", Variant(true)).ToBool());
}

void ValueBar::UpdateLabel() {
  if (labelStyle_ == kCaptionText) {
    text_ = QString::fromStdString(caption_);
  } else if (labelStyle_ == kValueText) {
    // With the automatic format on, this call also rewrites format_: 123.456 leaves "0.0#" there
    // and gives "123.46", while NaN empties it.
    text_ = QString::fromStdString(BarRules::ValueLabel(value_, format_, autoFormat_));
  } else {
    text_.clear();
  }
}

void ValueBar::paintEvent(QPaintEvent*) {
  if (height() <= 6) return;
  QPainter painter(this);
  painter.fillRect(rect(), backColor_);
  // An empty range, such as 3 to 3, gives no fill; the one from the last paint then stays in use.
  if (const auto fill = BarRules::FillOf(value_, min_, max_, width())) {
    lastFillVisible_ = fill->visible;
    lastFillLeft_ = fill->left;
    lastFillWidth_ = fill->width;
  }
  QFont font("Arial");
  font.setPixelSize(std::max(1, static_cast<int>(0.9 * height())));
  font.setBold(fontBold_);
  const auto align = Qt::AlignVCenter | (alignment_ == 0   ? Qt::AlignLeft
                                         : alignment_ == 1 ? Qt::AlignRight
                                                           : Qt::AlignHCenter);
  painter.setFont(font);
  painter.setPen(Complement(backColor_));
  // The whole text is drawn first in the background's complement. The bar then covers part of it,
  // and the second drawing is clipped to the bar, so a letter lying across the edge changes colour
  // there.
  painter.drawText(rect(), align, text_);
  if (lastFillVisible_ && std::isfinite(value_)) {
    const QRect bar(lastFillLeft_, 0, lastFillWidth_, height());
    painter.fillRect(bar, barColor_);
    painter.setClipRect(bar);
    painter.setPen(Complement(barColor_));
    painter.drawText(rect(), align, text_);
  }
  if (borderStyle_ != 0) {
    // The clip set for the bar's text would cut off the frame.
    painter.setClipping(false);
    painter.setPen(borderStyle_ == 1 ? QColor(Qt::black) : palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle at the right and bottom, so both
    // sides are pulled in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace qv
