#pragma once
// Numbers formatted with the runtime's Format patterns.
//
// Pattern language (per section):
//   0      digit position that always shows a digit
//   #      digit position that shows a digit only when it is significant
//   .      decimal point (shown in the locale's decimal separator, even without digits after it)
//   ,      between digit positions: thousands grouping; right after the last integer digit
//          position: the number is divided by 1000 (per comma); elsewhere a literal ","
//   %      the number is multiplied by 100; the "%" is shown where it stands
//   E+ E- e+ e-  scientific notation; the digit positions after it give the exponent's digits
//          (as many as its "0"s, at least one); "+" shows the exponent's sign always, "-" only
//          when negative. The integer digit positions of the mantissa are all filled.
//   "text" and \c  literal text; any other character is shown as it is.
// Up to three sections separated by ";": positive (and zero); negative; zero. A value is shown
// with the section of its own sign, not of its rounded value. A negative value shown with the
// first section gets a leading "-", also when it rounds to zero (-0.4 with "0" gives "-0"); the
// negative section shows the magnitude with no sign of its own. An empty section falls back to
// the first.
// Rounding: the value is first taken to 15 significant digits, then rounded half away from zero
// to the digits shown, so 12.345 with "0.00" gives 12.35 although its binary value lies just
// below 12.345.
// An empty pattern gives the general text (15 significant digits). The named formats
// "General Number", "Fixed", "Standard", "Percent", "Scientific", "Yes/No", "True/False" and
// "On/Off" are understood. Infinite and not-a-number values give the runtime's texts ("1.#INF").

#include <string>
#include <string_view>

namespace qv {

struct NumberLocale {
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
};

std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern, const NumberLocale& locale);

}  // namespace qv
