/*
 * Checks the header arithmetic with hand-made field sizes, without widgets or a layout model. Each
 * test fills a grid, calls LayoutHeader and compares rectangles, widths or visibility flags with
 * numbers worked out by hand. Grid positions left at their defaults are unused, yet their columns
 * still take a gap of 10 pixels.
 */
#include <gtest/gtest.h>

#include "controls/headerview/HeaderLayout.h"

namespace qv::display {
namespace {

using Fields = std::array<HeaderFieldSize, kHeaderFields>;

// Builds a used field that neither spans nor has an LED; the value passed in must already include
// the unit and its 5 pixels.
HeaderFieldSize Sized(std::int32_t label, std::int32_t value, std::int32_t unit = 0, std::int32_t height = 20) {
  return {true, false, false, label, value, unit, height};
}

// The two fields of column 0 each supply one maximum: label 70 from the second, value 80 from the
// first. The window is 70 + 5 + 80 = 155 wide, and the height is 3 x 24 = 72.
TEST(HeaderLayoutTest, ColumnsTakeTheirWidestLabelAndValueAndTheHeightIsThreeRows) {
  Fields fields{};
  fields[HeaderFieldIndex(0, 0)] = Sized(50, 80);
  fields[HeaderFieldIndex(1, 0)] = Sized(70, 60, 0, 24);
  fields[HeaderFieldIndex(0, 1)] = Sized(40, 100);
  const HeaderPlacement placement = LayoutHeader(fields, 1000, {}, {true, false, 30});
  EXPECT_EQ(placement.neededHeight, 72);
  const HeaderFieldPlace& second = placement.fields[HeaderFieldIndex(1, 0)];
  EXPECT_EQ(std::vector<std::int32_t>({second.label, second.value, second.unit}),
            std::vector<std::int32_t>({70, 80, 0}));
  EXPECT_EQ(std::vector<std::int32_t>({second.window.x, second.window.y, second.window.width, second.window.height}),
            std::vector<std::int32_t>({0, 24, 155, 24}));
  // The next column starts after label, value and 10 pixels.
  EXPECT_EQ(placement.fields[HeaderFieldIndex(0, 1)].window.x, 160);
  EXPECT_TRUE(placement.rightLogoShown);
  EXPECT_EQ(LayoutHeader(Fields{}, 400, {}, {}).neededHeight, 0);
}

// The measured value width includes the unit and 5 pixels; the field's own value keeps that room free.
TEST(HeaderLayoutTest, AFieldWithAUnitLeavesRoomForItBesideItsValue) {
  Fields fields{};
  fields[HeaderFieldIndex(0, 1)] = Sized(40, 125, 20);
  fields[HeaderFieldIndex(1, 1)] = Sized(40, 90);
  const HeaderPlacement placement = LayoutHeader(fields, 1000, {}, {});
  const HeaderFieldPlace& withUnit = placement.fields[HeaderFieldIndex(0, 1)];
  EXPECT_EQ(std::vector<std::int32_t>({withUnit.label, withUnit.value, withUnit.unit}),
            std::vector<std::int32_t>({40, 100, 20}));
  EXPECT_EQ(withUnit.window.width, 40 + 5 + 125) << "the window holds label, value and unit";
  // The unit's 25 pixels are taken off per field, not per column, so the neighbour keeps the full
  // 125.
  EXPECT_EQ(placement.fields[HeaderFieldIndex(1, 1)].value, 125) << "a field without unit takes the column's width";
}

TEST(HeaderLayoutTest, SpanningStatusLedKeepsItsOwnWidthOutOfTheColumn) {
  Fields fields{};
  fields[HeaderFieldIndex(0, 0)] = Sized(50, 80);
  // An LED measured with its 21 pixels and a unit of 20 (value 300 + 25).
  fields[kSpanningField] = {true, true, true, 71, 325, 20, 20};
  const HeaderPlacement placement = LayoutHeader(fields, 1000, {}, {true, false, 30});
  const HeaderFieldPlace& led = placement.fields[kSpanningField];
  // Label 50 is 71 less the LED's 21; value 300 is 325 less the unit's 20 and its gap of 5.
  EXPECT_EQ(std::vector<std::int32_t>({led.label, led.value, led.unit}), std::vector<std::int32_t>({50, 300, 20}));
  EXPECT_EQ(led.window.width, 71 + 5 + 325);
  EXPECT_EQ(placement.fields[HeaderFieldIndex(0, 0)].value, 80) << "the status does not widen column 0";
  // The LED's pixels stay in the column's label width, so the plain field above gets 71 rather
  // than its own 50 and the values line up.
  EXPECT_EQ(placement.fields[HeaderFieldIndex(0, 0)].label, 71);
}

TEST(HeaderLayoutTest, WhatPassesTheAvailableWidthIsHidden) {
  struct Case {
    const char* name;
    std::int32_t width;
    HeaderLogo left, right;
    bool fieldShown, leftShown, rightShown;
  };
  // One field of 50 + 5 + 100 pixels; a column of 160.
  const Case cases[] = {
      {"all fit", 400, {true, false, 40}, {true, false, 30}, true, true, true},
      {"field ends exactly at the edge", 155, {}, {}, false, false, false},
      {"right logo on top takes its width first", 180, {}, {true, true, 30}, false, false, true},
      {"left logo beside the fields needs room for all columns", 190, {true, false, 40}, {}, true, false, false},
      {"left logo on top moves the fields", 210, {true, true, 40}, {}, true, true, false},
      {"left logo on top beside a right one on top needs its width",
       60,
       {true, true, 40},
       {true, true, 30},
       false,
       false,
       true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Fields fields{};
    fields[0] = Sized(50, 100);
    // At width 180 a right logo on top leaves 150, too little for 155. At 190 a left logo beside
    // the fields would need more than 40 + 160 + 10 + 10 = 220. At 210 the left logo on top moves
    // the field to 45, and it ends at 200.
    const HeaderPlacement placement = LayoutHeader(fields, row.width, row.left, row.right);
    EXPECT_EQ(placement.fields[0].shown, row.fieldShown);
    EXPECT_EQ(placement.leftLogoShown, row.leftShown);
    EXPECT_EQ(placement.rightLogoShown, row.rightShown);
    // A hidden left logo takes no room, so the first column then starts at 0.
    EXPECT_EQ(placement.fields[0].window.x, row.leftShown ? row.left.width + 5 : 0);
  }
}

}  // namespace
}  // namespace qv::display
