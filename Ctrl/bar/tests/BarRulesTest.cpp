#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Ctrl/bar/BarRules.h"

namespace qv {
namespace {

TEST(BarRulesTest, AutomaticFormatAndLabel) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  const Case cases[] = {{123.456, "0.0#", "123.46"},
                        {5, "0.0##", "5.0"},
                        {0.05, "0.0####", "0.05"},
                        {12345, "0.0#", "12345.0"},
                        {123456, "0.0E+00", "1.2E+05"},
                        {0.0000123, "0.0E+00", "1.2E-05"},
                        {0, "0.0", "0.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string format;
    EXPECT_EQ(BarRules::ValueLabel(c.value, format, true), c.text);
    EXPECT_EQ(format, c.format);
  }
}

TEST(BarRulesTest, SpecialValuesEmptyTheFormat) {
  std::string format = "0.0#";
  EXPECT_EQ(BarRules::ValueLabel(std::numeric_limits<double>::quiet_NaN(), format, true), "IEEE#: NOT A NUMBER");
  EXPECT_TRUE(format.empty());
  EXPECT_EQ(BarRules::ValueLabel(std::numeric_limits<double>::infinity(), format, true), "IEEE#: +INFINITE");
  EXPECT_EQ(BarRules::ValueLabel(-std::numeric_limits<double>::infinity(), format, true), "IEEE#: -INFINITE");
  // Without the automatic format an empty format gives the plain text form.
  EXPECT_EQ(BarRules::ValueLabel(2.5, format, false), "2.5");
}

TEST(BarRulesTest, BarFill) {
  EXPECT_EQ(BarRules::FillOf(150, 0, 100, 200)->width, 200);  // above the range: full
  EXPECT_FALSE(BarRules::FillOf(-1, 0, 100, 200)->visible);
  EXPECT_FALSE(BarRules::FillOf(0, 0, 100, 200)->visible);  // exactly the minimum: length 0
  EXPECT_EQ(BarRules::FillOf(25, 0, 100, 200)->width, 50);
  EXPECT_FALSE(BarRules::FillOf(5, 3, 3, 200).has_value());  // an empty range leaves the bar
  // A reversed range fills from the value to the right end.
  const auto reversed = BarRules::FillOf(75, 100, 0, 200);
  EXPECT_EQ(reversed->left, 150);
  EXPECT_EQ(reversed->width, 50);
}

TEST(BarRulesTest, BarScaleLimits) {
  const auto s = BarRules::BarScale(100, 0);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->rangeMin, -999900);
  EXPECT_DOUBLE_EQ(s->rangeMax, 1000100);
  EXPECT_DOUBLE_EQ(s->resolution, 0.01);
  EXPECT_DOUBLE_EQ(s->shownMin, 0);
  EXPECT_DOUBLE_EQ(s->shownMax, 100);
  const auto sorted = BarRules::BarScale(80, 20);
  const auto same = BarRules::BarScale(20, 80);
  EXPECT_DOUBLE_EQ(sorted->rangeMin, same->rangeMin);
  EXPECT_DOUBLE_EQ(sorted->shownMin, 20);
  EXPECT_FALSE(BarRules::BarScale(5, 5));
  // A negative centre: the negative power of ten of its magnitude, the shown range as given.
  const auto negative = BarRules::BarScale(-200, -100);
  EXPECT_DOUBLE_EQ(negative->rangeMin, -100 - 1e6);
  EXPECT_DOUBLE_EQ(negative->rangeMax, -100 + 1e6);
  EXPECT_DOUBLE_EQ(negative->shownMin, -200);
}

TEST(BarRulesTest, BarGraphLayout) {
  const auto l = BarRules::LayOutBarGraph(300, false, 0, true);
  EXPECT_EQ(l.height, 67);
  EXPECT_EQ(l.indicatorSpace, 11);
  EXPECT_EQ(l.barLeft, 18);
  EXPECT_EQ(l.barTop, 11);
  EXPECT_EQ(l.barWidth, 264);
  EXPECT_EQ(l.barHeight, 17);
  EXPECT_EQ(l.scaleTop, 30);
  // Narrower than 240: no indicators, 2 pixels above the bar.
  const auto narrow = BarRules::LayOutBarGraph(200, false, 0, true);
  EXPECT_FALSE(narrow.indicators);
  EXPECT_EQ(narrow.indicatorSpace, 2);
  // The slider moves bar and scale down by its height, with margins of 30.
  const auto slider = BarRules::LayOutBarGraph(300, true, 51, true);
  EXPECT_EQ(slider.barTop, 62);
  EXPECT_EQ(slider.scaleTop, 81);
  EXPECT_EQ(slider.barLeft, 28);
  EXPECT_TRUE(BarRules::LayOutBarGraph(50, false, 0, false).widen);
}

TEST(BarRulesTest, ThumbPlacementAndDrag) {
  EXPECT_EQ(BarRules::ThumbLeft(11, 0, 22, 400), 170);
  EXPECT_EQ(BarRules::ThumbLeft(-1, 0, 22, 400), 0);
  EXPECT_EQ(BarRules::ThumbLeft(30, 0, 22, 400), 339);
  EXPECT_EQ(BarRules::ThumbLeft(5, 5, 5, 400), 0);  // a range of no width
  // Dragging uses the same width, so a placed thumb reads back its value.
  EXPECT_DOUBLE_EQ(BarRules::DragValue(BarRules::ThumbLeft(22, 0, 22, 400), 0, 22, 400), 22);
  EXPECT_DOUBLE_EQ(BarRules::DragValue(500, 0, 22, 400), 22);
}

}  // namespace
}  // namespace qv
