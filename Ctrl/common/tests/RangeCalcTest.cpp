/*
 * Checks how RangeCalc turns a variable's value, limits and scaling factor into two ranges, the
 * scale range and the full range, for bars and for curves. Var builds a variable in memory, a
 * RangeCalc function is called on it, and the result is compared as doubles, mostly through
 * ExpectRange. The first tests cover the parts the ranges rest on, which are scaling and the
 * decade exponent. The last two rebuild the type info of a finished variable to turn it into an
 * enumeration or a bit enumeration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Ctrl/common/RangeCalc.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using RangeCalc::ScaleRange;

// Each pair in ranges becomes the minimum and maximum stored under its own index, counted from 0.
// With the defaults the variable has no limits and a factor of 1.0, so a test that passes only a
// value sees the fallback ranges and an unscaled number.
DDVariablePtr Var(Variant value, std::vector<std::pair<Variant, Variant>> ranges = {}, Variant factor = Variant(1.0)) {
  auto v = std::make_shared<DDVariable>();
  auto type = std::make_shared<DDTypeInfo>();
  type->SetTypeCode(DDTypeCode::Float);
  type->SetScalingFactor(std::move(factor));
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    type->SetMinValue(static_cast<std::int32_t>(i), ranges[i].first);
    type->SetMaxValue(static_cast<std::int32_t>(i), ranges[i].second);
  }
  v->SetTypeInfo(type);
  v->SetValue(std::move(value));
  return v;
}

// The expected numbers come in the order scale minimum, scale maximum, full minimum, full maximum.
// The EXPECT macros don't stop at a mismatch, so one run reports every bound that differs. They
// accept a difference of up to four units in the last place.
void ExpectRange(const ScaleRange& r, double smin, double smax, double fmin, double fmax) {
  EXPECT_DOUBLE_EQ(r.scaleMin, smin);
  EXPECT_DOUBLE_EQ(r.scaleMax, smax);
  EXPECT_DOUBLE_EQ(r.fullMin, fmin);
  EXPECT_DOUBLE_EQ(r.fullMax, fmax);
}

TEST(RangeCalcTest, SpecialValuesAndScaling) {
  EXPECT_TRUE(RangeCalc::IsSpecialValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(RangeCalc::IsSpecialValue(-std::numeric_limits<double>::infinity()));
  // A value close to the largest finite double is still an ordinary number; size alone doesn't
  // make it special.
  EXPECT_FALSE(RangeCalc::IsSpecialValue(1e308));
  EXPECT_DOUBLE_EQ(RangeCalc::ScaledValue(Var(Variant(2.5), {}, Variant(4.0))), 10.0);
  // A raw value is scaled the same way; a special raw value and no variable stay as they are.
  EXPECT_DOUBLE_EQ(RangeCalc::ScaledValue(Var(Variant(0.0), {}, Variant(4.0)), Variant(3.0)), 12.0);
  EXPECT_TRUE(std::isinf(
      RangeCalc::ScaledValue(Var(Variant(0.0), {}, Variant(4.0)), Variant(std::numeric_limits<double>::infinity()))));
  EXPECT_DOUBLE_EQ(RangeCalc::ScaledValue(nullptr, Variant(7.0)), 7.0);
  // A factor that is no number leaves the value unscaled; a value that is none reads as 0.
  EXPECT_DOUBLE_EQ(RangeCalc::ScaledValue(Var(Variant(2.5), {}, Variant(std::string("x")))), 2.5);
  EXPECT_DOUBLE_EQ(RangeCalc::ScaledValue(Var(Variant(std::string("abc")))), 0.0);
}

// The expected results fit the floor of log10 of the absolute value, plus 1. For 23.5 that is
// floor(1.37) + 1 = 2, and for -0.3 it is floor(-0.52) + 1 = 0. An exact 100 already belongs to
// the next decade and gives 3. Zero has no logarithm, so there is no exponent.
TEST(RangeCalcTest, DecadeExponentFollowsTheDoubleLogarithms) {
  EXPECT_EQ(RangeCalc::DecadeExponent(23.5), 2);
  EXPECT_EQ(RangeCalc::DecadeExponent(100), 3);
  EXPECT_EQ(RangeCalc::DecadeExponent(1000), 3);  // ln 1000 / ln 10 falls just below 3
  EXPECT_EQ(RangeCalc::DecadeExponent(-0.3), 0);
  EXPECT_FALSE(RangeCalc::DecadeExponent(0).has_value());
}

// A value other than 0 sets the scale by its decade: 23.5 has exponent 2 and gives 0 to 100, and
// -3 has exponent 1 and gives -10 to 0. The limits then show up only in the full range. A value of
// 0 has no decade, so the scale falls back to the limits, or to -50 to 50 when there are none.
TEST(RangeCalcTest, DefaultRangeOfABar) {
  ExpectRange(RangeCalc::CalcDefaultRange(Var(Variant(23.5), {{Variant(0.0), Variant(50.0)}})), 0, 100, 0, 50);
  ExpectRange(RangeCalc::CalcDefaultRange(Var(Variant(-3.0))), -10, 0, -1000000, 1000000);
  ExpectRange(RangeCalc::CalcDefaultRange(Var(Variant(0.0), {{Variant(-20.0), Variant(80.0)}})), -20, 80, -20, 80);
  ExpectRange(RangeCalc::CalcDefaultRange(Var(Variant(0.0))), -50, 50, -1000000, 1000000);
  // Null limits are skipped; the limits are scaled like the value.
  ExpectRange(RangeCalc::CalcDefaultRange(Var(Variant(0.0), {{Variant::Null(), Variant(10.0)}}, Variant(2.0))), 0, 20,
              0, 20);
}

TEST(RangeCalcTest, CurveScaleByTheDecadeRule) {
  struct Case {
    double value, dataMin, dataMax;
    double smin, smax;
  };
  // The row with data from -0.3 to 0.5 lies on both sides of zero, so the scale opens both ways:
  // exponent 0 gives 10^0 = 1 and the range -1 to 1. The rows for 100 and 1000 share the scale 0
  // to 1000, since both have exponent 3.
  const Case cases[] = {
      {23.5, 20, 30, 0, 100},  {100, 100, 100, 0, 1000}, {1000, 1000, 1000, 0, 1000},
      {0.5, -0.3, 0.5, -1, 1}, {-3, -3, -3, -10, 0},
  };
  for (const auto& c : cases) {
    // Names the row's value in a failure message, as the checks below look the same for each row.
    SCOPED_TRACE(c.value);
    const auto r = RangeCalc::CurveScaleRange(Var(Variant(c.value)), c.dataMin, c.dataMax);
    EXPECT_DOUBLE_EQ(r.scaleMin, c.smin);
    EXPECT_DOUBLE_EQ(r.scaleMax, c.smax);
  }
  // A first point of 0: the variable's range, else -50..50 and the full range +-1000000.
  ExpectRange(RangeCalc::CurveScaleRange(Var(Variant(0.0)), 0, 0), -50, 50, -1000000, 1000000);
  ExpectRange(RangeCalc::CurveScaleRange(Var(Variant(0.0), {{Variant(-5.0), Variant(5.0)}}), 0, 0), -5, 5, -5, 5);
}

TEST(RangeCalcTest, CurveFullRangeOfEnumerations) {
  auto v = Var(Variant(2.0));
  // This refers to the type info the variable itself holds, so later changes through it reach the
  // next range calculation. The second check of this test relies on that.
  auto& type = *v->MutableTypeInfo();
  type.SetTypeFlag(true);
  type.SetTypeCode(DDTypeCode::Enumerated);
  auto values = std::make_shared<DDEnumValueList>();
  // The full range reaches one step beyond the entries on both sides: 1 - 1 = 0 and 7 + 1 = 8. The
  // gap between 2 and 7 plays no part in it.
  for (std::int32_t e : {1, 2, 7}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(e);
    values->Add(e, entry);
  }
  type.SetEnumValues(values);
  const auto r = RangeCalc::CurveScaleRange(v, 2, 2);
  EXPECT_DOUBLE_EQ(r.fullMin, 0);
  EXPECT_DOUBLE_EQ(r.fullMax, 8);
  // Without the type flag the same type counts as a plain number without ranges.
  type.SetTypeFlag(false);
  EXPECT_DOUBLE_EQ(RangeCalc::CurveScaleRange(v, 2, 2).fullMax, 1000000);
}

TEST(RangeCalcTest, CurveFullRangeOfABitEnumerationSpansItsMasks) {
  auto v = Var(Variant(4.0));
  auto& type = *v->MutableTypeInfo();
  type.SetTypeFlag(true);
  type.SetTypeCode(DDTypeCode::BitEnumerated);
  auto bits = std::make_shared<DDBitEnumValueList>();
  // The masks are added out of order, so neither the first nor the last one added is both the
  // lowest and the highest. A calculation that trusted the order of the list would miss 0 or 16.
  for (std::int32_t mask : {4, 16, 1}) {
    auto bit = std::make_shared<DDBitEnumValue>();
    bit->SetMask(mask);
    bits->Add(mask, bit);
  }
  type.SetBitEnumValues(bits);
  // Each mask m from m - 1 to m: 0 (below the lowest bit) to 16 (the highest), with the value 4.
  const auto r = RangeCalc::CurveScaleRange(v, 4, 4);
  EXPECT_DOUBLE_EQ(r.fullMin, 0);
  EXPECT_DOUBLE_EQ(r.fullMax, 16);
}

}  // namespace
}  // namespace qv
