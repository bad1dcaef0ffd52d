// The Callendar-Van Dusen conversion of the coefficient methods and the floating-point faults
// that end them: invalid operation, division by zero and overflow of a single-precision store,
// never a quiet not-a-number carried through.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "devicemodel/methods/CvdConversion.h"

namespace qv {
namespace {

// Converts between the A, B, C coefficients and the alpha, delta, beta form, and checks both the
// numbers and the faults a FloatArithmetic object gathers on the way. That object counts from its
// creation, so a fresh one is made wherever an earlier fault must not show. A not-a-number in the
// input travels into the result without being a fault.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CvdConversionTest, AlphaFormFromTheCoefficients) {
  // The inputs are A, B, C and the results alpha, delta, beta. Alpha is A + 100 B: 0.78125 -
  // 0.78125 gives exactly 0, and delta and beta are then 0 instead of a division by zero. With B
  // at 1E37 the product is 1E39, beyond a float's 3.4E38.
  struct Case {
    const char* name;
    CvdCoefficients in;
    bool faulted;
    CvdAlphaForm out;  // checked when not faulted; NaN: not a number expected
  } cases[] = {
      {"platinum", {3.9083E-3f, -5.775E-7f, -4.183E-12f}, false, {3.8505499E-03f, 1.4997857f, 0.10863383f}},
      {"alpha exactly zero", {0.78125f, -0.0078125f, 10.0f}, false, {0.0f, 0.0f, 0.0f}},
      {"all zero", {0.0f, 0.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f}},
      {"A not a number", {kNaN, 1.0f, 1.0f}, false, {kNaN, 0.0f, 0.0f}},
      {"C not a number", {3.9083E-3f, -5.775E-7f, kNaN}, false, {3.8505499E-03f, 1.4997857f, kNaN}},
      {"alpha overflows", {0.0f, 1.0E37f, 0.0f}, true, {}},
      {"beta overflows", {1.0E-30f, 0.0f, 10.0f}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloatArithmetic arithmetic;
    const auto form = ToAlphaForm(c.in, arithmetic);
    EXPECT_EQ(arithmetic.Faulted(), c.faulted);
    if (c.faulted) continue;
    // A not-a-number is unequal even to itself, so it needs a test of its own.
    const auto expect = [](float actual, float expected) {
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
      } else {
        EXPECT_FLOAT_EQ(actual, expected);
      }
    };
    expect(form.alpha, c.out.alpha);
    expect(form.delta, c.out.delta);
    expect(form.beta, c.out.beta);
  }
}

TEST(CvdConversionTest, CoefficientsFromTheAlphaForm) {
  FloatArithmetic arithmetic;
  const auto coefficients = ToCoefficients({3.85055E-3f, 1.4999f, 0.10863f}, arithmetic);
  EXPECT_FALSE(arithmetic.Faulted());
  EXPECT_NEAR(coefficients.a, 3.90830E-3, 1E-8);
  EXPECT_NEAR(coefficients.b, -5.77544E-7, 1E-11);
  EXPECT_NEAR(coefficients.c, -4.18285E-12, 1E-16);

  FloatArithmetic overflow;
  // A comes to about 1E58, which a double holds and a float does not.
  ToCoefficients({1.0E30f, 1.0E30f, 0.0f}, overflow);
  EXPECT_TRUE(overflow.Faulted()) << "A beyond the single-precision range";
}

TEST(CvdConversionTest, RoundTripGivesTheCoefficientsBack) {
  FloatArithmetic arithmetic;
  const CvdCoefficients start{3.9083E-3f, -5.775E-7f, -4.183E-12f};
  const auto back = ToCoefficients(ToAlphaForm(start, arithmetic), arithmetic);
  EXPECT_FALSE(arithmetic.Faulted());
  // Ratios give one relative tolerance to values from 1E-3 down to 1E-12.
  EXPECT_NEAR(back.a / start.a, 1.0, 1E-6);
  EXPECT_NEAR(back.b / start.b, 1.0, 1E-6);
  EXPECT_NEAR(back.c / start.c, 1.0, 1E-6);
}

TEST(CvdConversionTest, OnlyFaultsRaisedSinceTheStartCount) {
  // Floating-point flags stay set until cleared, so these are still up when the object is made.
  std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
  FloatArithmetic arithmetic;
  // Volatile keeps the arithmetic at run time, where the flags are raised. 1.0E-40 is below the
  // smallest normal float, about 1.18E-38.
  volatile double tiny = 1.0E-40;
  EXPECT_EQ(arithmetic.Store(tiny), static_cast<float>(tiny));
  EXPECT_FALSE(arithmetic.Faulted()) << "flags of before and an underflow are no fault";
  volatile double zero = 0.0;
  arithmetic.Check(1.0 / zero);
  EXPECT_TRUE(arithmetic.Faulted()) << "division by zero";
}

}  // namespace
}  // namespace qv
