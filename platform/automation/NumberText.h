#pragma once
// Number to text in the runtime's general form.

#include <string>

namespace qv {

// The shortest text of value with at most significantDigits significant digits: plain when the
// decimal exponent is from -4 up to significantDigits-1 ("0.0001", "123456789012345"), else
// with an exponent of at least two digits ("1E+20", "-1.5E-07", "1.23456789012346E+17").
// Trailing zeros of the fraction are dropped; -0 gives "0". Infinite and not-a-number values give
// the runtime's forms "1.#INF", "-1.#INF", "1.#QNAN", "-1.#IND".
std::string DoubleToText(double value, int significantDigits);

}  // namespace qv
