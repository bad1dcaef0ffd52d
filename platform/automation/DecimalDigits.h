#pragma once
// Decimal digits of a number, rounded the way the runtime's formatters round: the binary value is
// first taken to a fixed count of significant digits, then rounded half away from zero to the
// digits shown.

#include <string>

namespace qv {

// value = 0.<digits> x 10^pointPos; digits has no leading and no trailing zeros. Zero has no
// digits.
struct DecimalDigits {
  std::string digits;
  int pointPos = 0;

  bool IsZero() const { return digits.empty(); }
};

// The magnitude of a finite value, correctly rounded to `significant` digits (1 to 17).
DecimalDigits DecimalDigitsOf(double value, int significant);

// Rounded half away from zero so that at most `decimals` digits follow the decimal point
// (decimals may be negative: -2 rounds to hundreds).
DecimalDigits RoundedToDecimals(const DecimalDigits& d, int decimals);

// Rounded half away from zero to at most `count` significant digits (count >= 1).
DecimalDigits RoundedToSignificant(const DecimalDigits& d, int count);

// The digits before the decimal point without leading zeros ("" when the value is below 1).
std::string IntegerDigits(const DecimalDigits& d);

// Exactly `count` digits after the decimal point (the rest cut, missing ones as "0").
std::string FractionDigits(const DecimalDigits& d, int count);

}  // namespace qv
