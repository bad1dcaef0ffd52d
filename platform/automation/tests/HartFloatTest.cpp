#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/automation/HartFloat.h"

namespace qv {
namespace {

TEST(HartFloatTest, BitPatternsRoundTrip) {
  EXPECT_EQ(FloatBits(1.0f), 0x3F800000u);
  EXPECT_EQ(FloatFromBits(0xC0490FDBu), -3.14159274f);
  EXPECT_EQ(DoubleBits(1.0), 0x3FF0000000000000ull);
  EXPECT_EQ(DoubleFromBits(0x4000000000000000ull), 2.0);
  EXPECT_EQ(FloatBits(HartNaN()), kHartNaNBits);
}

TEST(HartFloatTest, HartNaNSurvivesWideningAndNarrowing) {
  const double wide = WidenFloat(HartNaN());
  EXPECT_TRUE(IsNaN(wide));
  EXPECT_TRUE(IsSignalingNaN(wide));
  EXPECT_EQ(DoubleBits(wide), 0x7FF4000000000000ull);
  EXPECT_EQ(FloatBits(NarrowDouble(wide)), kHartNaNBits);

  // Other payloads and signs too.
  for (std::uint32_t bits : {0x7FC00000u, 0xFFC00001u, 0x7F800001u, 0xFFA12345u}) {
    EXPECT_EQ(FloatBits(NarrowDouble(WidenFloat(FloatFromBits(bits)))), bits) << std::hex << bits;
  }
}

TEST(HartFloatTest, OrdinaryValuesConvertAsTheProcessorDoes) {
  for (float f : {0.0f, -0.0f, 1.5f, -3.25e-38f, 3.4e38f, std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity(), 1e-45f}) {
    EXPECT_EQ(DoubleBits(WidenFloat(f)), DoubleBits(static_cast<double>(f)));
    EXPECT_EQ(FloatBits(NarrowDouble(static_cast<double>(f))), FloatBits(f));
  }
  EXPECT_EQ(NarrowDouble(0.1), 0.1f);
  EXPECT_TRUE(IsInfinite(NarrowDouble(1e300)));
  // A NaN whose payload lies only in the low bits stays a NaN.
  const float narrowed = NarrowDouble(DoubleFromBits(0x7FF0000000000001ull));
  EXPECT_TRUE(IsNaN(narrowed));
  EXPECT_EQ(FloatBits(narrowed), 0x7FC00000u);
}

TEST(HartFloatTest, Classification) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(IsNaN(nan));
  EXPECT_FALSE(IsNaN(inf));
  EXPECT_TRUE(IsInfinite(-inf));
  EXPECT_TRUE(IsPositiveInfinity(inf));
  EXPECT_FALSE(IsPositiveInfinity(-inf));
  EXPECT_TRUE(IsNegativeInfinity(-inf));
  EXPECT_FALSE(IsNegativeInfinity(nan));
  EXPECT_TRUE(IsNaNOrInf(inf));
  EXPECT_TRUE(IsNaNOrInf(nan));
  EXPECT_TRUE(IsNaNOrInf(std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(IsNaNOrInf(HartNaN()));
  EXPECT_FALSE(IsNaNOrInf(std::numeric_limits<double>::max()));
  EXPECT_FALSE(IsNaNOrInf(0.0));
  EXPECT_TRUE(IsFinite(-1e308));
  EXPECT_FALSE(IsFinite(nan));
  EXPECT_TRUE(IsSignalingNaN(HartNaN()));
  EXPECT_FALSE(IsSignalingNaN(FloatFromBits(kQuietNaNSingleBits)));
  EXPECT_TRUE(SignBit(-0.0));
}

TEST(HartFloatTest, RuntimeTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RuntimeSpecialText(inf), kRuntimeInfinityText);
  EXPECT_EQ(RuntimeSpecialText(-inf), kRuntimeNegativeInfinityText);
  EXPECT_EQ(RuntimeSpecialText(DoubleFromBits(0x7FF8000000000000ull)), kRuntimeQuietNaNText);
  EXPECT_EQ(RuntimeSpecialText(DoubleFromBits(0xFFF8000000000000ull)), kRuntimeIndefiniteText);
  EXPECT_EQ(RuntimeSpecialText(WidenFloat(HartNaN())), "1.#QNAN");
  EXPECT_EQ(RuntimeSpecialText(12.5), "");
  EXPECT_EQ(RuntimeSpecialBody(inf), "#INF");
}

}  // namespace
}  // namespace qv

#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"

namespace qv {
namespace {

TEST(HartFloatVariant, HartNaNSurvivesAVariantSingleBitExactly) {
  const Variant single(FloatFromBits(kHartNaNBits));
  EXPECT_EQ(single.VarType(), VT_R4);
  EXPECT_EQ(FloatBits(CSng(single)), kHartNaNBits);
  const Variant viaDouble(CDbl(single));
  EXPECT_EQ(FloatBits(CSng(viaDouble)), kHartNaNBits);
}

}  // namespace
}  // namespace qv
