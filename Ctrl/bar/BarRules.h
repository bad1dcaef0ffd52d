#pragma once
// The bar family's rules without a window: the value bar's label text and fill, the bar graph's
// scale limits and layout, and the slider's thumb position and drag value.

#include <optional>
#include <string>

namespace qv::BarRules {

// The value bar's automatic number format ("0.0", "0.0##", "0.0E+00" ...).
std::string AutoFormat(double value);
// The label of a value: formatted with the format (computed first when automatic, and then
// returned through it); special values read "IEEE#: +INFINITE", "IEEE#: -INFINITE" or
// "IEEE#: NOT A NUMBER" and empty the format.
std::string ValueLabel(double value, std::string& format, bool autoFormat);

// The filled part of a bar of width w for a value in [min, max]: its left edge and width; nothing
// when the bar is hidden (below the range, or shorter than a pixel), and nothing to change when
// the range is empty. A reversed range (max < min) fills from the value's place to the right end.
struct BarFill {
  bool visible = false;
  int left = 0;
  int width = 0;
};
std::optional<BarFill> FillOf(double value, double min, double max, int w);

// The bar graph's scale for a shown range: the outer range about the power of ten nearest to the
// centre, with a resolution four decades below the width. Nothing for equal limits; the limits
// are sorted. A negative centre takes the negative power of ten of its magnitude.
struct ScaleLimits {
  double rangeMin = 0, rangeMax = 0, resolution = 0;
  double shownMin = 0, shownMax = 0;
};
std::optional<ScaleLimits> BarScale(double min, double max);

// The bar graph's layout for an inner width w: height, bar and scale places.
struct BarGraphLayout {
  bool widen = false;  // narrower than 70: the control widens itself to 70 first
  double k = 1;        // width / 300
  int height = 0;      // the inner height the control keeps
  int barLeft = 0, barTop = 0, barWidth = 0, barHeight = 0;
  int scaleTop = 0;
  int margin = 0;  // the scale's margins at both ends
  int indicatorSpace = 0;
  bool indicators = false;  // room for the indicators (k >= 0.8)
};
BarGraphLayout LayOutBarGraph(int w, bool sliderVisible, int sliderHeight, bool indicatorsVisible);

// The thumb's left edge on a slider of inner width w for a value in the actual range [a, b]; a
// range of no width puts it at 0. Dragging and placement share the width w - thumbWidth.
constexpr int kThumbWidth = 61;
int ThumbLeft(double value, double a, double b, int w);
// The value at a thumb left edge, kept within [a, b].
double DragValue(int thumbLeft, double a, double b, int w);

}  // namespace qv::BarRules
