#pragma once
// The number texts of the display controls: the locale texts they use, and the check,
// normalisation and reading of a number typed or shown as text. A number is decimal, or
// hexadecimal only with a "0x" prefix; "12abc" is no number.

#include <cstdint>
#include <optional>
#include <string>

#include "controls/common/display/LocaleTexts.h"

namespace qv::display {

// Trims white space and removes the thousands separators that stand every three digits before
// the decimal separator or the exponent.
std::string NormalizeNumberText(const std::string& text);
// Digits with at most one decimal separator, a sign at the start or after the exponent letter.
bool IsNumberText(const std::string& text);
// The normalised text with its decimal separator turned into ".".
std::string ReplaceDecimalSeparator(const std::string& text);
// The text as a number in the display locale; nothing for an empty text or no number.
std::optional<double> TextToDouble(const std::string& text);

// Whole-text readings: blanks and tabs around the number, nothing else.
std::optional<double> ParseDoubleText(const std::string& text);
std::optional<std::int64_t> ParseIntegerText(const std::string& text);         // decimal or 0x hexadecimal
std::optional<std::int64_t> ParseDecimalIntegerText(const std::string& text);  // decimal only

// A date "d.m.y", "m/d/y" or "m-d-y" with a year from 1900 to 2155.
bool IsValidDateText(const std::string& text);

}  // namespace qv::display
