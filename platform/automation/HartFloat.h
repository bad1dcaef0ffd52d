#pragma once
// IEEE single and double values bit by bit: exact bit patterns, NaN payloads that survive widening
// and narrowing, classification that does not rely on the compiler's floating-point model, and the
// texts the runtime gives infinite and not-a-number values.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The not-a-number value of HART data: bytes 7F A0 00 00, most significant first. Its quiet bit
// is clear, so the processor's own float -> double conversion would change it; WidenFloat and
// NarrowDouble keep it.
constexpr std::uint32_t kHartNaNBits = 0x7FA00000u;
// The quiet not-a-number single that the display controls store for entered "NaN" texts.
constexpr std::uint32_t kQuietNaNSingleBits = 0x7FC00000u;

// Texts of the runtime for special values (number to text, C printing with %g).
inline constexpr std::string_view kRuntimeInfinityText = "1.#INF";
inline constexpr std::string_view kRuntimeNegativeInfinityText = "-1.#INF";
inline constexpr std::string_view kRuntimeQuietNaNText = "1.#QNAN";
inline constexpr std::string_view kRuntimeIndefiniteText = "-1.#IND";

std::uint32_t FloatBits(float value);
float FloatFromBits(std::uint32_t bits);
std::uint64_t DoubleBits(double value);
double DoubleFromBits(std::uint64_t bits);

float HartNaN();

// float -> double. Finite values and infinities convert exactly; a NaN keeps its sign, its quiet
// bit and its payload (shifted into the top of the double's fraction), so that NarrowDouble gives
// the same single bits back.
double WidenFloat(float value);

// double -> float. Finite values round to nearest (beyond the single range: infinity); a NaN keeps
// its sign, its quiet bit and the top 22 bits of its payload. A NaN whose kept bits would all be
// zero becomes the quiet NaN of that sign (never an infinity).
float NarrowDouble(double value);

// Classification by bit pattern; correct whatever the compiler assumes about NaN and infinity.
bool IsNaN(double value);
bool IsNaN(float value);
bool IsInfinite(double value);
bool IsInfinite(float value);
bool IsPositiveInfinity(double value);
bool IsNegativeInfinity(double value);
bool IsFinite(double value);
// Exponent field all ones (0x7FF00000 in the high word): NaN or either infinity.
bool IsNaNOrInf(double value);
bool IsNaNOrInf(float value);
bool IsSignalingNaN(double value);
bool IsSignalingNaN(float value);
bool SignBit(double value);

// The runtime's text of an infinite or not-a-number value: "1.#INF", "-1.#INF", "1.#QNAN" for a
// NaN with the sign clear and "-1.#IND" for a NaN with the sign set. Empty for finite values.
std::string RuntimeSpecialText(double value);

// The part after "1." of that text: "#INF", "#QNAN" or "#IND" (empty for finite values).
std::string_view RuntimeSpecialBody(double value);

}  // namespace qv
