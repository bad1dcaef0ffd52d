/*
 * Has snprintf round the value to the wanted digits in scientific form, then takes digits and
 * exponent out of that text and lays them out afresh, plain or with an exponent. Not-a-number,
 * infinite and zero values are answered first, so the layout sees a nonzero finite number.
 */
#include "platform/automation/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

std::string DoubleToText(double value, int significantDigits) {
  if (std::isnan(value)) return std::signbit(value) ? "-1.#IND" : "1.#QNAN";
  if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
  if (value == 0) return "0";
  if (significantDigits < 1) significantDigits = 1;
  if (significantDigits > 17) significantDigits = 17;

  // "-d.ddddde+XXX": the digits rounded to the wanted precision and the decimal exponent.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
  std::string text(buffer);
  const bool negative = text[0] == '-';
  const auto ePos = text.find('e');
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits += text[i];  // any decimal separator skipped
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string result = negative ? "-" : "";
  // The exponent is the one after rounding: 999999.7 at 6 digits is already 1.00000e+06 here, so
  // it gives "1E+06".
  if (exponent >= -4 && exponent < significantDigits) {
    if (exponent < 0) {
      result += "0.";
      // 0.00123 has exponent -3 and digits "123", so two zeros follow the point.
      result.append(static_cast<std::size_t>(-exponent - 1), '0');
      result += digits;
    } else {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        result += digits;
        // Puts back the integer zeros dropped above: 1200 leaves digits "12" with exponent 3, so
        // two are added.
        result.append(integerDigits - digits.size(), '0');
      } else {
        result += digits.substr(0, integerDigits);
        result += '.';
        result += digits.substr(integerDigits);
      }
    }
  } else {
    result += digits[0];
    if (digits.size() > 1) {
      result += '.';
      result += digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    result += exponentText;
  }
  return result;
}

}  // namespace qv
