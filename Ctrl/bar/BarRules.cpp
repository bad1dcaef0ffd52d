/*
 * Stateless arithmetic for the bar widgets: numbers go in, and label text, pixel places or values
 * come out. ThumbLeft and DragValue are inverses over the same span, so they must change together.
 * Rounding is chosen per formula, halves to even or halves up, and swapping one for the other can
 * move an edge by a pixel.
 */
#include "Ctrl/bar/BarRules.h"

#include <algorithm>
#include <cmath>

#include "platform/automation/NumberFormat.h"
#include "platform/automation/Variant.h"

namespace qv::BarRules {
namespace {

constexpr int kMinWidth = 70;
constexpr double kUnitWidth = 300.0;
constexpr double kIndicatorMinK = 0.8;
constexpr int kSliderMargin = 30;

int Floor(double x) { return static_cast<int>(std::floor(x)); }
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }  // halves to even

}  // namespace

std::string AutoFormat(double value) {
  if (value == 0) return "0.0";
  // The decimal exponent picks the format: 250000 gives 5 and the scientific form, 250 gives 2 and
  // "0.0#", 0.05 gives -2 and "0.0####", the extra places making up for leading zeros.
  const int b = Floor(std::log(std::fabs(value)) / std::log(10.0));
  if (b > 4 || b < -4) return "0.0E+00";
  return "0.0#" + std::string(b <= 0 ? static_cast<std::size_t>(1 - b) : 0, '#');
}

std::string ValueLabel(double value, std::string& format, bool autoFormat) {
  if (std::isnan(value)) {
    format.clear();
    return "IEEE#: NOT A NUMBER";
  }
  if (std::isinf(value)) {
    format.clear();
    return value < 0 ? "IEEE#: -INFINITE" : "IEEE#: +INFINITE";
  }
  if (autoFormat) format = AutoFormat(value);
  return format.empty() ? Variant(value).ToString() : FormatNumber(value, format);
}

std::optional<BarFill> FillOf(double value, double min, double max, int w) {
  if (std::isnan(value) || std::isinf(value)) return BarFill{};
  if (max == min) return std::nullopt;
  if (max > min) {
    const int c = value > max ? w : value < min ? 0 : Nearest((value - min) * w / (max - min));
    if (c < 1) return BarFill{};
    return BarFill{true, 0, std::min(c, w)};
  }
  // Reversed range: value 25 with min 100, max 0 and w 200 gives left 50 and width 150.
  const int left = value > min ? w : value < max ? 0 : Nearest((value - max) * w / (min - max));
  if (left >= w) return BarFill{};
  return BarFill{true, std::max(left, 0), w - std::max(left, 0)};
}

std::optional<ScaleLimits> BarScale(double min, double max) {
  if (min > max) std::swap(min, max);
  if (min == max) return std::nullopt;
  const int d = Floor(std::log(std::fabs(max - min)) / std::log(10.0) - 4);
  // A centre of 0 has no logarithm, so max stands in. For 0 to 200, d is -2, p is 100, outer is
  // 1000000 and the resolution 0.01.
  const double c = (min + max) / 2 == 0 ? max : (min + max) / 2;
  const double p = std::copysign(std::pow(10.0, Floor(std::log(std::fabs(c)) / std::log(10.0) + 0.5)), c);
  const double outer = std::pow(10.0, d + 8);
  return ScaleLimits{p - outer, p + outer, std::pow(10.0, d), min, max};
}

BarGraphLayout LayOutBarGraph(int w, bool sliderVisible, int sliderHeight, bool indicatorsVisible) {
  BarGraphLayout l;
  if (w < kMinWidth) {
    l.widen = true;
    w = kMinWidth;
  }
  l.k = w / kUnitWidth;
  const int d = Nearest(55 * l.k + 0.5);
  const int e = sliderVisible ? sliderHeight : 0;
  int f = 2;
  // At w 300, k is 1 and the indicators get 11 pixels; below 0.8 they are dropped and 2 pixels
  // remain.
  if (indicatorsVisible) f = l.k < kIndicatorMinK ? 0 : std::max(6, 17 - Floor(6 * l.k + 0.5));
  f = std::max(f, 2);
  l.indicators = indicatorsVisible && l.k >= kIndicatorMinK;
  l.indicatorSpace = f;
  l.height = d + e + f;
  l.barHeight = Floor(17 * l.k + 0.5);
  l.margin = sliderVisible ? kSliderMargin : Floor(20 * l.k + 0.5);
  l.scaleTop = f + l.barHeight + e + 2;
  l.barLeft = l.margin - 2;
  l.barTop = e + f;
  l.barWidth = w - (2 * l.margin - 4);
  return l;
}

int ThumbLeft(double value, double a, double b, int w) {
  const int span = w - kThumbWidth;
  if (a > value) return 0;
  if (b < value) return span;
  // Equal limits get here only with the value on them; returning avoids a division by zero.
  if (b == a) return 0;
  return Floor((value - a) * span / (b - a) + 0.5);
}

double DragValue(int thumbLeft, double a, double b, int w) {
  const int span = w - kThumbWidth;
  if (span <= 0) return a;
  return std::clamp(a + (b - a) * thumbLeft / span, std::min(a, b), std::max(a, b));
}

}  // namespace qv::BarRules
