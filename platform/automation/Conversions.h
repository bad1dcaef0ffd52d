#pragma once
// Conversions with the original runtime's rules:
// - Empty converts to 0 / "" / False; Null raises Invalid use of Null (94).
// - Integer conversions round half to even and raise Overflow (6) outside their range.
// - Texts are read as numbers: blanks around, a sign, "." as decimal point, an exponent "E"/"D",
//   "&H" hex and "&O" octal; anything else raises Type mismatch (13). "," is not accepted.
// - Objects, arrays and errors raise Type mismatch (13).
// - Numbers become text with 15 (Double) or 7 (Single) significant digits ("0.1", "1E+20").
// - Dates become ISO text: "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss", or "hh:nn:ss" for day 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"

namespace qv {

std::int16_t CInt(const Variant& value);
std::int32_t CLng(const Variant& value);
std::int64_t CLngLng(const Variant& value);
std::uint8_t CByte(const Variant& value);
float CSng(const Variant& value);
double CDbl(const Variant& value);
std::string CStr(const Variant& value);
bool CBool(const Variant& value);     // also reads "True"/"False" (any case)
Variant CCur(const Variant& value);   // Currency variant, 4 decimals, half to even
double CDate(const Variant& value);   // OLE date; texts in ISO form ("2024-03-01 12:30:00", "12:30")
Variant CVar(const Variant& value);   // the value itself (for symmetry in translated code)

// Rounds half to even (banker's rounding) to a whole number.
double RoundHalfEven(double value);

// The leading number of a text: blanks, tabs and line feeds are skipped anywhere inside the
// number, "." is the only decimal point, "&H"/"&O" read hex and octal (16-bit signed up to &HFFFF,
// 32-bit signed up to &HFFFFFFFF, a trailing "&" keeps the value 32-bit), exponent "E" or "D";
// 0 when the text holds no number. Overflow (6) when the number is too large.
double Val(std::string_view text);

// A number as Str gives it: a leading blank for non-negative values.
std::string Str(double value);
std::string Str(float value);
std::string Str(std::int32_t value);
std::string Str(const Variant& value);  // by the variant's kind (Single with 7 digits, ...)

// Reads a whole text as a number with the conversion rules above; false when it is none.
// Overflow beyond the Double range also gives false.
bool TryParseNumber(std::string_view text, double& result);

// Texts of numbers as CStr gives them.
std::string DoubleText(double value);              // 15 significant digits
std::string SingleText(float value);               // 7 significant digits
std::string CurrencyText(std::int64_t scaledBy10000);  // up to 4 decimals, no exponent
std::string DateText(double oleDate);              // ISO form as described above

}  // namespace qv
