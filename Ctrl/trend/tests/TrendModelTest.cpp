/*
 * Checks the TrendModel without any window: storing points per curve, the ranges of scales and
 * time axis, zooming and fitting, change reports, the state word, and thinning for drawing. Most
 * tests feed points through Add, which places them a given number of seconds after a fixed start.
 * Curves are numbered from 0 and scales from 1, and several curves can share a scale, so a scale's
 * data range is joined from its curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Ctrl/trend/TrendModel.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

constexpr double kT0 = 46000.5;  // an OLE date
constexpr double kS = TrendModel::kSecond;

// The order matters: the value is only put down first, and setting the time then makes the point
// from it. A time without a value makes none.
void Add(TrendModel& model, int curve, double second, double value) {
  model.SetNewPointValue(curve, value);
  model.SetNewPointTime(curve, kT0 + second * kS);
}

TEST(TrendModelTest, PointsExtentAndScaleData) {
  TrendModel model;
  model.SetCurveScale(0, 1);
  model.SetCurveScale(1, 1);
  Add(model, 0, 0, 20);
  Add(model, 0, 1, 30);
  Add(model, 1, 2, -5);
  EXPECT_EQ(model.PointCount(0), 2);
  EXPECT_DOUBLE_EQ(*model.PointTime(0, 0), kT0);
  const auto extent = model.CurveExtent(0);
  ASSERT_TRUE(extent);
  EXPECT_DOUBLE_EQ(extent->valueMin, 20);
  EXPECT_DOUBLE_EQ(extent->valueMax, 30);
  // The scale's data covers both curves drawn against it; scale 2 has none.
  EXPECT_DOUBLE_EQ(*model.ScaleDataMin(1), -5);
  EXPECT_DOUBLE_EQ(*model.ScaleDataMax(1), 30);
  EXPECT_FALSE(model.ScaleHasData(2));
  // The time range runs over all curves: the newest point is curve 1's at 2 seconds, not curve 0's
  // at 1.
  EXPECT_DOUBLE_EQ(model.TimeDataMax(), kT0 + 2 * kS);
  model.ClearCurve(0);
  EXPECT_EQ(model.PointCount(0), 0);
  EXPECT_FALSE(model.CurveExtent(0));
  // A scale or curve number out of range throws; it is not clamped or ignored.
  EXPECT_THROW(model.SetCurveScale(0, 7), ComError);
  EXPECT_THROW(model.PointCount(12), ComError);
}

TEST(TrendModelTest, AMarkedCurveBreaksItsLineAtTheNextPoint) {
  TrendModel model;
  Add(model, 0, 0, 1);
  // Offline: -1 and a point time without a value.
  model.SetMark(0, -1);
  model.SetNewPointTime(0, kT0 + 5 * kS);
  EXPECT_EQ(model.PointCount(0), 1);
  EXPECT_EQ(model.Mark(0), -1);
  Add(model, 0, 10, 2);
  ASSERT_EQ(model.PointCount(0), 2);
  // The gap is kept on the later point, meaning that no line is drawn to it from the point before.
  EXPECT_TRUE(model.Points(0)[1].gapBefore);
  EXPECT_EQ(model.Mark(0), 0);  // a new point ends the mark, so the next offline period marks again
  // A special value makes no point.
  Add(model, 0, 11, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(model.PointCount(0), 2);
}

TEST(TrendModelTest, TimeAxisFollowsTheNewestPoint) {
  TrendModel model;
  Add(model, 0, 0, 1);
  EXPECT_DOUBLE_EQ(model.TimeMin(), kT0);
  EXPECT_NEAR(model.TimeMax() - model.TimeMin(), TrendModel::kDefaultTimeSpan, 1e-9);
  Add(model, 0, 150, 1);
  // The newest point is now the window's end while the width stays the same, so the axis shifts
  // and does not stretch.
  EXPECT_NEAR(model.TimeMax(), kT0 + 150 * kS, 1e-9);
  EXPECT_NEAR(model.TimeMax() - model.TimeMin(), TrendModel::kDefaultTimeSpan, 1e-9);
}

TEST(TrendModelTest, ZoomAboutTheCentreOfEveryRange) {
  struct Case {
    double factor, min, max;
  };
  // The factor multiplies the width about the centre. For 0 to 100 the centre is 50, so 0.5 gives
  // a width of 50, from 25 to 75, and 5 gives 500, from -200 to 300.
  for (const auto& c : {Case{0.5, 25, 75}, Case{0.2, 40, 60}, Case{2, -50, 150}, Case{5, -200, 300}}) {
    SCOPED_TRACE(c.factor);
    TrendModel model;
    // The time axis gets the same 0 to 100 that the scales start with, so one expected pair fits
    // both.
    model.SetTimeRange(0, 100);
    model.Zoom(c.factor);
    for (int s = 1; s <= TrendModel::kScaleCount; ++s) {  // also the scales without a curve
      EXPECT_DOUBLE_EQ(model.ScaleAt(s).visibleMin, c.min);
      EXPECT_DOUBLE_EQ(model.ScaleAt(s).visibleMax, c.max);
    }
    EXPECT_DOUBLE_EQ(model.TimeMin(), c.min);
    EXPECT_DOUBLE_EQ(model.TimeMax(), c.max);
  }
}

TEST(TrendModelTest, FitToTheData) {
  TrendModel model;
  model.SetCurveScale(0, 2);
  Add(model, 0, 0, 12);
  Add(model, 0, 30, 18);
  model.FitScales();
  EXPECT_DOUBLE_EQ(model.ScaleAt(2).visibleMin, 12);
  EXPECT_DOUBLE_EQ(model.ScaleAt(2).visibleMax, 18);
  EXPECT_DOUBLE_EQ(model.ScaleAt(1).visibleMax, 100);  // no data: unchanged
  // A second curve on the scale reaching below and above the first: the scale spans both.
  model.SetCurveScale(1, 2);
  Add(model, 1, 10, 5);
  Add(model, 1, 20, 25);
  model.FitScales();
  EXPECT_DOUBLE_EQ(model.ScaleAt(2).visibleMin, 5);
  EXPECT_DOUBLE_EQ(model.ScaleAt(2).visibleMax, 25);
  // The caller gives the start and the data gives the end: curve 0's point at 30 seconds, since
  // curve 1 stops at 20.
  model.FitTime(kT0 - kS);
  EXPECT_DOUBLE_EQ(model.TimeMin(), kT0 - kS);
  EXPECT_DOUBLE_EQ(model.TimeMax(), kT0 + 30 * kS);
}

TEST(TrendModelTest, LockUpdateReportsOneChangeAtTheEnd) {
  TrendModel model;
  int changes = 0;
  model.SetChangedHandler([&] { ++changes; });
  model.SetLockUpdate(true);
  model.Zoom(2);
  model.FitScales();
  EXPECT_EQ(changes, 0);
  model.SetLockUpdate(false);
  EXPECT_EQ(changes, 1);
}

TEST(TrendModelTest, StateWordBringsTheSwitchesBack) {
  TrendModel model;
  const auto word = model.StateWord();
  TrendModel::Display off = model.Switches();
  off.curveButtons = off.followModeButton = off.dockingScales = off.ruler = false;
  off.borderStyle = 0;
  model.SetSwitches(off);
  // The word must differ once the switches are off, or the restore below would prove nothing.
  EXPECT_NE(model.StateWord(), word);
  model.RestoreStateWord(word);
  EXPECT_TRUE(model.Switches().curveButtons && model.Switches().followModeButton && model.Switches().dockingScales &&
              model.Switches().ruler);
  EXPECT_EQ(model.Switches().borderStyle, 1);
}

TEST(TrendModelTest, ThinnedPointsKeepTheExtremesOfEachColumn) {
  TrendModel model;
  // One value in every hundred is a spike of 1000 among values between -1 and 1, which gives 3600
  // / 100 = 36 spikes.
  for (int i = 0; i < 3600; ++i) Add(model, 0, i, (i % 100 == 50) ? 1000.0 : std::sin(i / 10.0));
  const auto thinned = model.ThinnedPoints(0, kT0, kT0 + 3599 * kS, 100);
  // A column may keep two points, its lowest and its highest, so 100 columns give at most 200.
  EXPECT_LE(thinned.size(), 200u);
  int peaks = 0;
  for (std::size_t i = 0; i < thinned.size(); ++i) {
    if (thinned[i].value == 1000.0) ++peaks;
    if (i > 0) {
      // Both points of a column must come in time order, whichever is the higher, or the curve
      // would run backwards.
      EXPECT_LE(thinned[i - 1].time, thinned[i].time);
    }
  }
  // A column covers about 36 seconds and spikes are 100 seconds apart, so no two share a column
  // and each must survive.
  EXPECT_EQ(peaks, 36);  // no spike is lost
  // Points on column edges that the division puts one column back still end their column.
  EXPECT_LE(model.ThinnedPoints(0, kT0, kT0 + 3600 * kS, 600).size(), 1200u);
  // Few points come back as they are; only the window's points count.
  EXPECT_EQ(model.ThinnedPoints(0, kT0, kT0 + 9 * kS, 100).size(), 10u);
}

TEST(TrendModelTest, ACurveKeepsADayOfPoints) {
  TrendModel model;
  // Five points more than the limit push out the five oldest, so the first one left is that of
  // second 5.
  for (std::size_t i = 0; i < TrendModel::kMaxPoints + 5; ++i) Add(model, 0, static_cast<double>(i), 1);
  EXPECT_EQ(static_cast<std::size_t>(model.PointCount(0)), TrendModel::kMaxPoints);
  EXPECT_DOUBLE_EQ(*model.PointTime(0, 0), kT0 + 5 * kS);
}

}  // namespace
}  // namespace qv
