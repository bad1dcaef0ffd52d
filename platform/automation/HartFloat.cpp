/*
 * Reads and builds floats and doubles through their integer bit patterns, so that NaN payloads and
 * classification do not depend on floating-point operations. The mask constants split a pattern
 * into sign, exponent and fraction; the two conversions handle NaN themselves and leave other
 * values to the ordinary cast. The text functions build on the classification.
 */
#include "platform/automation/HartFloat.h"

#include <bit>

namespace qv {

namespace {

// An exponent field of all ones marks a special value: with fraction zero it is an infinity, with
// any other fraction a NaN.
constexpr std::uint64_t kDoubleExponent = 0x7FF0000000000000ull;
constexpr std::uint64_t kDoubleFraction = 0x000FFFFFFFFFFFFFull;
constexpr std::uint64_t kDoubleQuiet = 0x0008000000000000ull;
constexpr std::uint64_t kDoubleSign = 0x8000000000000000ull;
constexpr std::uint32_t kFloatExponent = 0x7F800000u;
constexpr std::uint32_t kFloatFraction = 0x007FFFFFu;
constexpr std::uint32_t kFloatQuiet = 0x00400000u;
constexpr std::uint32_t kFloatSign = 0x80000000u;
// Fraction widths differ by 52 - 23 bits.
constexpr int kFractionShift = 29;

}  // namespace

std::uint32_t FloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }
float FloatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint64_t DoubleBits(double value) { return std::bit_cast<std::uint64_t>(value); }
double DoubleFromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

float HartNaN() { return FloatFromBits(kHartNaNBits); }

double WidenFloat(float value) {
  const std::uint32_t bits = FloatBits(value);
  if ((bits & kFloatExponent) == kFloatExponent && (bits & kFloatFraction) != 0) {
    const std::uint64_t sign = (bits & kFloatSign) ? kDoubleSign : 0;
    // The shift lines up the quiet bits too, bit 22 with bit 51. kHartNaNBits has fraction
    // 0x200000, which moves to 0x0004000000000000 and gives 0x7FF4000000000000, still with a clear
    // quiet bit.
    const std::uint64_t fraction = static_cast<std::uint64_t>(bits & kFloatFraction)
                                   << kFractionShift;
    return DoubleFromBits(sign | kDoubleExponent | fraction);
  }
  return static_cast<double>(value);
}

float NarrowDouble(double value) {
  const std::uint64_t bits = DoubleBits(value);
  if ((bits & kDoubleExponent) == kDoubleExponent && (bits & kDoubleFraction) != 0) {
    const std::uint32_t sign = (bits & kDoubleSign) ? kFloatSign : 0;
    std::uint32_t fraction = static_cast<std::uint32_t>((bits & kDoubleFraction) >> kFractionShift);
    // A payload held only in the low 29 bits is shifted out completely; a zero fraction under a
    // full exponent would then read as infinity.
    if (fraction == 0) fraction = kFloatQuiet;
    return FloatFromBits(sign | kFloatExponent | fraction);
  }
  return static_cast<float>(value);
}

bool IsNaN(double value) {
  const std::uint64_t bits = DoubleBits(value);
  return (bits & kDoubleExponent) == kDoubleExponent && (bits & kDoubleFraction) != 0;
}

bool IsNaN(float value) {
  const std::uint32_t bits = FloatBits(value);
  return (bits & kFloatExponent) == kFloatExponent && (bits & kFloatFraction) != 0;
}

bool IsInfinite(double value) {
  const std::uint64_t bits = DoubleBits(value);
  return (bits & kDoubleExponent) == kDoubleExponent && (bits & kDoubleFraction) == 0;
}

bool IsInfinite(float value) {
  const std::uint32_t bits = FloatBits(value);
  return (bits & kFloatExponent) == kFloatExponent && (bits & kFloatFraction) == 0;
}

bool IsPositiveInfinity(double value) { return IsInfinite(value) && !SignBit(value); }
bool IsNegativeInfinity(double value) { return IsInfinite(value) && SignBit(value); }
bool IsFinite(double value) { return !IsNaNOrInf(value); }

bool IsNaNOrInf(double value) {
  // The whole exponent lies in the upper 32 bits, so the low word cannot change the answer.
  const auto high = static_cast<std::uint32_t>(DoubleBits(value) >> 32);
  return (high & 0x7FF00000u) == 0x7FF00000u;
}

bool IsNaNOrInf(float value) { return (FloatBits(value) & kFloatExponent) == kFloatExponent; }

bool IsSignalingNaN(double value) {
  return IsNaN(value) && (DoubleBits(value) & kDoubleQuiet) == 0;
}

bool IsSignalingNaN(float value) { return IsNaN(value) && (FloatBits(value) & kFloatQuiet) == 0; }

bool SignBit(double value) { return (DoubleBits(value) & kDoubleSign) != 0; }

std::string_view RuntimeSpecialBody(double value) {
  if (IsInfinite(value)) return "#INF";
  // Only the sign bit picks the NaN text; the quiet bit is not consulted, so the widened HartNaN
  // value gives "#QNAN".
  if (IsNaN(value)) return SignBit(value) ? "#IND" : "#QNAN";
  return {};
}

std::string RuntimeSpecialText(double value) {
  const std::string_view body = RuntimeSpecialBody(value);
  // Without this exit a finite value would come out as a bare "1." or "-1.".
  if (body.empty()) return {};
  std::string text = SignBit(value) ? "-1." : "1.";
  text += body;
  return text;
}

}  // namespace qv
