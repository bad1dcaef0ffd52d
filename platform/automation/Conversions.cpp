/*
 * Converts Variants between numbers, texts, dates and Currency by the runtime's rules. Most
 * conversions to a number go through NumberOf, which sorts a value into whole, Currency or real
 * and reads texts with ParseNumber; ToWhole then rounds and checks the range for the integer
 * types. Texts for CDate take their own path through ParseDateText, and Val reads as much of a
 * text as looks like a number. Failures are raised as errors, while TryParseNumber reports them by
 * its result. Dates are day counts from 1899-12-30 with the time of day as a fraction.
 */
#include "platform/automation/Conversions.h"

#include "platform/automation/HartFloat.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/automation/NumberText.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

constexpr int kInvalidUseOfNull = 94;
constexpr double kMinDate = -657434.0;          // 100-01-01
constexpr double kMaxDate = 2958466.0;          // just past 9999-12-31 (exclusive)
constexpr std::int64_t kDaysTo1970 = 25569;     // 1899-12-30 to 1970-01-01

[[noreturn]] void TypeMismatch() { RaiseVbError(VbErrorCode::TypeMismatch); }
[[noreturn]] void Overflow() { RaiseVbError(VbErrorCode::Overflow); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads text written with "." in the C locale, whatever the process locale is.
double ReadCNumber(const std::string& text, bool& overflow) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  errno = 0;
  const double value = strtod_l(text.c_str(), nullptr, cLocale);
  // A number too small for a double can also set ERANGE, but it comes back as zero or a tiny value
  // and is accepted; just an infinite result counts as overflow.
  overflow = errno == ERANGE && std::isinf(value);
  return value;
}

// The value of a hex or octal number as the runtime's literals take it: up to 16 bits as a
// signed Integer, up to 32 bits as a signed Long. A trailing "&" keeps 16-bit values positive.
bool HexOctValue(std::uint64_t raw, bool longSuffix, double& value) {
  // The cast through 16 bits brings in the sign: &HFFFF is -1. With the suffix the value skips
  // this branch, and &HFFFF& is 65535.
  if (raw <= 0xFFFFu && !longSuffix) {
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
    return true;
  }
  if (raw <= 0xFFFFFFFFu) {
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
  }
  return false;
}

enum class ParseStatus { Ok, NotANumber, Overflow };

// A whole text as a number: blanks around, "&H"/"&O" numbers, or a sign, digits with one ".",
// and an exponent E/D with digits. Decimal numbers also give their digits and decimal exponent
// (value = digits * 10^exponent) for exact Currency.
struct ParsedNumber {
  ParseStatus status = ParseStatus::NotANumber;
  double value = 0;
  bool decimal = false;
  bool negative = false;
  std::string digits;
  long exponent = 0;
};

// Accepts a text only as a whole: anything left over after the number makes it NotANumber, which
// is also the status on the early returns. Overflow is told apart, so that callers can raise a
// different error for it.
ParsedNumber ParseNumber(std::string_view text) {
  ParsedNumber result;
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::string_view body = text.substr(begin, end - begin);
  if (body.empty()) return result;

  if (body[0] == '&') {
    if (body.size() < 3) return result;
    const char kind = body[1];
    int base = 0;
    if (kind == 'H' || kind == 'h') base = 16;
    else if (kind == 'O' || kind == 'o') base = 8;
    else return result;
    std::size_t i = 2;
    std::uint64_t raw = 0;
    bool tooLarge = false;
    for (; i < body.size(); ++i) {
      const int digit = HexDigit(body[i]);
      if (digit < 0 || digit >= base) break;
      // Tested before the multiplication, while raw can still take four more bits without
      // wrapping. The flag stays set, and the loop goes on so that a bad character later still
      // gives NotANumber and not Overflow.
      if (raw > (std::numeric_limits<std::uint64_t>::max() >> 4)) tooLarge = true;
      raw = raw * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    // A prefix without a digit after it, as in "&HG", is no number.
    if (i == 2) return result;
    bool longSuffix = false;
    if (i < body.size() && body[i] == '&') {
      longSuffix = true;
      ++i;
    }
    if (i != body.size()) return result;
    if (tooLarge || !HexOctValue(raw, longSuffix, result.value)) {
      result.status = ParseStatus::Overflow;
      return result;
    }
    result.status = ParseStatus::Ok;
    return result;
  }

  std::size_t i = 0;
  if (body[i] == '+' || body[i] == '-') {
    result.negative = body[i] == '-';
    ++i;
  }
  std::string mantissa;
  bool point = false;
  // Counts the digits after the point, since mantissa holds the digits without it.
  long fractionDigits = 0;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (IsDigit(c)) {
      mantissa += c;
      if (point) ++fractionDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissa.empty()) return result;
  long exponent = 0;
  if (i < body.size() && (body[i] == 'E' || body[i] == 'e' || body[i] == 'D' || body[i] == 'd')) {
    ++i;
    bool negativeExponent = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
      negativeExponent = body[i] == '-';
      ++i;
    }
    const std::size_t exponentStart = i;
    for (; i < body.size() && IsDigit(body[i]); ++i) {
      // Stops growing below one million, which is far outside the range of a double anyway, so the
      // long cannot overflow. Further digits are still consumed.
      if (exponent < 100000) exponent = exponent * 10 + (body[i] - '0');
    }
    // An exponent letter needs at least one digit after it, so "1E" and "1E+" are refused.
    if (i == exponentStart) return result;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != body.size()) return result;

  bool overflow = false;
  // Rebuilds the number in the form strtod reads, with "e" for any exponent letter and a zero
  // before a bare point: "-.5D3" becomes "-0.5e3".
  const std::size_t integerDigits = mantissa.size() - static_cast<std::size_t>(fractionDigits);
  std::string cText(result.negative ? "-" : "");
  cText.append(mantissa, 0, integerDigits);
  if (integerDigits == 0) cText += '0';
  if (fractionDigits > 0) {
    cText += '.';
    cText.append(mantissa, integerDigits, std::string::npos);
  }
  cText += 'e';
  cText.append(std::to_string(exponent));
  result.value = ReadCNumber(cText, overflow);
  if (result.value == 0) result.value = 0;  // no negative zero
  if (overflow) {
    result.status = ParseStatus::Overflow;
    return result;
  }
  // Leading zeros are dropped because CCur judges the size of the number by its count of digits.
  // "012.50" gives digits "1250" and exponent -2; a zero gives no digits at all.
  const auto firstNonZero = mantissa.find_first_not_of('0');
  result.digits = firstNonZero == std::string::npos ? "" : mantissa.substr(firstNonZero);
  result.exponent = exponent - fractionDigits;
  result.decimal = true;
  result.status = ParseStatus::Ok;
  return result;
}

// A variant's numeric value: a whole number, a Currency (scaled by 10000) or a real number.
struct Number {
  enum Kind { Whole, Cur, Real } kind = Whole;
  std::int64_t whole = 0;
  double real = 0;
  const ParsedNumber* parsed = nullptr;  // set for numbers read from text
};

[[noreturn]] void RejectNonNumber(const Variant& value) {
  if (value.IsNull()) RaiseVbError(kInvalidUseOfNull);
  if (value.IsNothing()) RaiseVbError(VbErrorCode::ObjectNotSet);
  TypeMismatch();
}

// For a text the result points into parsedStore, which the caller must keep alive as long as it
// uses the Number. Empty counts as the whole number 0.
Number NumberOf(const Variant& value, ParsedNumber& parsedStore) {
  Number n;
  switch (value.VarType()) {
    case VT_EMPTY: return n;
    case VT_BOOL: case VT_UI1: case VT_I2: case VT_I4: case VT_I8:
      n.whole = value.WholeValue();
      return n;
    case VT_CY:
      n.kind = Number::Cur;
      n.whole = value.CurrencyScaled();
      return n;
    case VT_R4: case VT_R8:
      n.kind = Number::Real;
      n.real = value.RealValue();
      return n;
    case VT_DATE:
      n.kind = Number::Real;
      n.real = value.RealValue();
      return n;
    case VT_BSTR:
      parsedStore = ParseNumber(value.AsString());
      if (parsedStore.status == ParseStatus::NotANumber) TypeMismatch();
      if (parsedStore.status == ParseStatus::Overflow) Overflow();
      n.kind = Number::Real;
      n.real = parsedStore.value;
      n.parsed = &parsedStore;
      return n;
    default:
      RejectNonNumber(value);
  }
}

// Currency (scaled by 10000) divided by 10000, rounded half to even.
std::int64_t RoundCurrency(std::int64_t scaled) {
  std::int64_t quotient = scaled / 10000;
  const std::int64_t remainder = scaled % 10000;
  const std::int64_t magnitude = remainder < 0 ? -remainder : remainder;
  // Integer division cuts toward zero, so the step away from zero takes the sign of the value. 2.5
  // (25000) stays 2, 3.5 (35000) becomes 4 and -3.5 becomes -4.
  if (magnitude > 5000 || (magnitude == 5000 && (quotient % 2 != 0))) quotient += scaled < 0 ? -1 : 1;
  return quotient;
}

// Rounds first and checks the range afterwards, both bounds included, so callers can narrow the
// result without loss.
std::int64_t ToWhole(const Variant& value, std::int64_t low, std::int64_t high) {
  ParsedNumber parsed;
  const Number n = NumberOf(value, parsed);
  std::int64_t result = 0;
  switch (n.kind) {
    case Number::Whole: result = n.whole; break;
    case Number::Cur: result = RoundCurrency(n.whole); break;
    case Number::Real: {
      // Not-a-number has to be caught here, as it would pass both comparisons below.
      if (std::isnan(n.real)) Overflow();
      const double rounded = RoundHalfEven(n.real);
      // The bounds are 2^63 and -2^63, both exact as doubles. The cast below is undefined outside
      // them, so this check cannot wait for the one on low and high.
      if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) Overflow();
      result = static_cast<std::int64_t>(rounded);
      break;
    }
  }
  if (result < low || result > high) Overflow();
  return result;
}

// ---- Dates ----

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day at the end of the year: January and
  // February belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // An era is 400 years or 146097 days, after which the calendar repeats. The correction makes the
  // division round down for negative years too.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned shiftedMonth = month > 2 ? month - 3 : month + 9;
  // Gives the days before a month counted from March: 0 for March, 31 for April, 61 for May.
  const unsigned dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and years from March. Day 0 gives 1970-01-01.
void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days passed so far before dividing by 365, so that the last day of a leap
  // year does not count as the next year.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  // The month must be 1 to 12, as it is used as an index without a check.
  return days[month - 1];
}

// An OLE date from a day number (since 1899-12-30) and a time of day (fraction of a day): the
// time is counted away from zero on days before the epoch.
double OleDateOf(std::int64_t day, double time) {
  // 06:00 on the day before the epoch is -1.25, not -0.75.
  return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

// Reads at most maxDigits digits and leaves any more for the caller, whose check for a separator
// or the end then fails. The position moves even when the result is false. The small maxima used
// here also keep value from overflowing.
bool ReadUnsigned(std::string_view text, std::size_t& i, std::size_t minDigits, std::size_t maxDigits,
                  unsigned& value) {
  const std::size_t start = i;
  value = 0;
  while (i < text.size() && IsDigit(text[i]) && i - start < maxDigits) value = value * 10 + static_cast<unsigned>(text[i++] - '0');
  return i - start >= minDigits;
}

bool ReadTime(std::string_view text, std::size_t& i, double& time) {
  unsigned hour = 0, minute = 0, second = 0;
  if (!ReadUnsigned(text, i, 1, 2, hour) || i >= text.size() || text[i] != ':') return false;
  ++i;
  // Minutes and seconds need two digits where the hour may have one: "7:05" is a time, "7:5" is
  // not. Seconds may be left out.
  if (!ReadUnsigned(text, i, 2, 2, minute)) return false;
  if (i < text.size() && text[i] == ':') {
    ++i;
    if (!ReadUnsigned(text, i, 2, 2, second)) return false;
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  // As a fraction of a day, 06:00:00 is 21600 / 86400 = 0.25.
  time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  return true;
}

bool ParseDateText(std::string_view text, double& result) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::string_view body = text.substr(begin, end - begin);
  std::size_t i = 0;
  double time = 0;
  // Time only.
  if (body.find('-') == std::string_view::npos) {
    if (!ReadTime(body, i, time) || i != body.size()) return false;
    result = time;
    return true;
  }
  unsigned year = 0, month = 0, day = 0;
  // The year needs four digits, month and day one or two. The length is tested before body[i++],
  // which both checks the hyphen and steps over it.
  if (!ReadUnsigned(body, i, 4, 4, year) || i >= body.size() || body[i++] != '-') return false;
  if (!ReadUnsigned(body, i, 1, 2, month) || i >= body.size() || body[i++] != '-') return false;
  if (!ReadUnsigned(body, i, 1, 2, day)) return false;
  // The month is tested before DaysInMonth, which relies on it.
  if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  if (i < body.size()) {
    if (body[i] != ' ' && body[i] != 'T') return false;
    while (i < body.size() && (body[i] == ' ' || body[i] == 'T')) ++i;
    // Once a separator follows the date, a complete time must follow and end the text.
    if (!ReadTime(body, i, time) || i != body.size()) return false;
  }
  result = OleDateOf(DaysFromCivil(year, month, day) + kDaysTo1970, time);
  return true;
}

// The blank that Str puts where a minus sign would be.
std::string WithSignPlace(std::string text) {
  if (!text.empty() && text.front() == '-') return text;
  std::string result;
  result.reserve(text.size() + 1);
  result.push_back(' ');
  result.append(text);
  return result;
}

std::string ErrorText(std::int32_t scode) {
  const auto raw = static_cast<std::uint32_t>(scode);
  // Codes of the form 0x800Annnn carry a runtime error number in the low 16 bits: 0x800A000D reads
  // "Error 13". Others are written whole, as signed decimals.
  if ((raw & 0xFFFF0000u) == 0x800A0000u) return "Error " + std::to_string(raw & 0xFFFFu);
  return "Error " + std::to_string(scode);
}

}  // namespace

double RoundHalfEven(double value) {
  // Infinity and not-a-number pass through, so callers that cast the result must check for them.
  if (!std::isfinite(value)) return value;
  const double floorValue = std::floor(value);
  const double difference = value - floorValue;
  if (difference > 0.5) return floorValue + 1;
  if (difference < 0.5) return floorValue;
  // Halfway between two whole numbers the even one is taken: 2.5 gives 2, 3.5 gives 4 and -2.5,
  // with floor -3, gives -2.
  return std::fmod(floorValue, 2.0) == 0 ? floorValue : floorValue + 1;
}

// The limits apply after rounding: 32767.4 fits, while 32767.5 rounds to 32768 and overflows.
std::int16_t CInt(const Variant& value) {
  return static_cast<std::int16_t>(ToWhole(value, std::numeric_limits<std::int16_t>::min(),
                                           std::numeric_limits<std::int16_t>::max()));
}

std::int32_t CLng(const Variant& value) {
  return static_cast<std::int32_t>(ToWhole(value, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
}

std::int64_t CLngLng(const Variant& value) {
  return ToWhole(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::uint8_t CByte(const Variant& value) {
  return static_cast<std::uint8_t>(ToWhole(value, 0, 255));
}

float CSng(const Variant& value) {
  const double number = CDbl(value);
  const float single = NarrowDouble(number);
  // Only a finite number that becomes infinite as a Single is an overflow; an infinity that was
  // there before is passed on.
  if (std::isinf(single) && std::isfinite(number)) Overflow();
  return single;
}

double CDbl(const Variant& value) {
  ParsedNumber parsed;
  const Number n = NumberOf(value, parsed);
  switch (n.kind) {
    case Number::Whole: return static_cast<double>(n.whole);
    // Currency is held as a count of ten-thousandths, so 12500 is 1.25.
    case Number::Cur: return static_cast<double>(n.whole) / 10000.0;
    case Number::Real: return n.real;
  }
  return 0;
}

// Unlike the numeric conversions, this one takes Empty as an empty text and can print an error
// value. Null, Nothing and other kinds are refused by RejectNonNumber.
std::string CStr(const Variant& value) {
  switch (value.VarType()) {
    case VT_EMPTY: return {};
    case VT_BOOL: return value.WholeValue() != 0 ? "True" : "False";
    case VT_UI1: case VT_I2: case VT_I4: case VT_I8: return std::to_string(value.WholeValue());
    case VT_R4: return SingleText(NarrowDouble(value.RealValue()));
    case VT_R8: return DoubleText(value.RealValue());
    case VT_CY: return CurrencyText(value.WholeValue());
    case VT_DATE: return DateText(value.RealValue());
    case VT_BSTR: return value.AsString();
    case VT_ERROR: return ErrorText(value.ErrorCode());
    default: RejectNonNumber(value);
  }
}

bool CBool(const Variant& value) {
  // The words are matched without regard to case or blanks around them. Any other text must be a
  // number, so "0.0" is False, "2" is True and "yes" raises a type mismatch.
  if (value.IsString()) {
    const std::string& text = value.AsString();
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::string word;
    for (std::size_t i = begin; i < end; ++i) {
      const char c = text[i];
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (word == "true") return true;
    if (word == "false") return false;
  }
  ParsedNumber parsed;
  const Number n = NumberOf(value, parsed);
  switch (n.kind) {
    case Number::Whole:
    // The scaled count is tested without dividing or rounding, so even 0.0001 is True.
    case Number::Cur: return n.whole != 0;
    case Number::Real: return n.real != 0;
  }
  return false;
}

Variant CCur(const Variant& value) {
  // 128 bits hold the product of any 64-bit whole number and 10000, so the range can be checked
  // once at the end.
  constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
  constexpr __int128 kMin = std::numeric_limits<std::int64_t>::min();
  ParsedNumber parsed;
  const Number n = NumberOf(value, parsed);
  __int128 scaled = 0;
  if (n.kind == Number::Cur) return Variant::Currency(n.whole);
  if (n.kind == Number::Whole) {
    scaled = static_cast<__int128>(n.whole) * 10000;
  } else if (n.parsed && n.parsed->decimal) {
    // Exact from the decimal digits of a text.
    const std::string& digits = n.parsed->digits;
    // The power of ten that turns the digits into ten-thousandths: "12.5" has digits 125 and
    // exponent -1, so shift is 3 and the result 125000.
    const long shift = n.parsed->exponent + 4;
    const long integerDigits = static_cast<long>(digits.size()) + shift;
    // The largest Currency has 19 digits when scaled. Stopping here also bounds the loops below,
    // so scaled cannot overflow; a zero has no digits and is let through.
    if (!digits.empty() && integerDigits > 19) Overflow();
    if (shift >= 0) {
      for (const char c : digits) scaled = scaled * 10 + (c - '0');
      for (long k = 0; k < shift; ++k) scaled *= 10;
    } else {
      for (long k = 0; k < integerDigits; ++k) scaled = scaled * 10 + (digits[static_cast<std::size_t>(k)] - '0');
      // Round half to even on the dropped digits.
      const std::size_t firstDropped = static_cast<std::size_t>(integerDigits > 0 ? integerDigits : 0);
      // When integerDigits is negative the value is less than a tenth of the smallest unit, and
      // scaled stays 0.
      if (integerDigits >= 0 && firstDropped < digits.size()) {
        const char lead = digits[firstDropped];
        const bool moreAfter = digits.find_first_not_of('0', firstDropped + 1) != std::string::npos;
        // "1.00005" lies halfway and keeps the even 10000, "1.00015" goes from 10001 to 10002, and
        // "1.000051" goes up because a digit follows the 5.
        if (lead > '5' || (lead == '5' && (moreAfter || scaled % 2 != 0))) ++scaled;
      }
    }
    // The sign comes last, so rounding works on the magnitude and is the same for both signs.
    if (n.parsed->negative) scaled = -scaled;
  } else {
    if (!std::isfinite(n.real)) Overflow();
    const double rounded = RoundHalfEven(n.real * 10000.0);
    // The multiplication may have given infinity; these comparisons catch it before the cast.
    if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) Overflow();
    scaled = static_cast<__int128>(static_cast<std::int64_t>(rounded));
  }
  if (scaled > kMax || scaled < kMin) Overflow();
  return Variant::Currency(static_cast<std::int64_t>(scaled));
}

double CDate(const Variant& value) {
  double result = 0;
  if (value.IsString()) {
    // A text must be written as a date or a time. A plain number such as "45000" is a type
    // mismatch here, though the same number as a value is a date.
    if (!ParseDateText(value.AsString(), result)) TypeMismatch();
    return result;
  }
  result = CDbl(value);
  // The lower bound is a day lower because times count away from zero there: 100-01-01 18:00 is
  // -657434.75. Written as a negation, the test also refuses not-a-number.
  if (!(result > kMinDate - 1.0 && result < kMaxDate)) Overflow();
  return result;
}

Variant CVar(const Variant& value) { return value; }

// The quiet form for callers that expect bad text: result is left untouched on failure, and an
// overflow counts as failure too.
bool TryParseNumber(std::string_view text, double& result) {
  const ParsedNumber parsed = ParseNumber(text);
  if (parsed.status != ParseStatus::Ok) return false;
  result = parsed.value;
  return true;
}

// Reads the longest number at the start and ignores the rest, so a text without a number gives 0
// and no type mismatch. Blanks are skipped even between digits: "1 2 3" is 123. Only a number that
// is too large raises an error.
double Val(std::string_view text) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  };
  skipBlanks();
  if (i + 1 < text.size() && text[i] == '&') {
    const char kind = text[i + 1];
    unsigned base = 0;
    if (kind == 'H' || kind == 'h') base = 16;
    else if (kind == 'O' || kind == 'o') base = 8;
    if (base == 0) return 0;
    i += 2;
    std::uint64_t raw = 0;
    bool tooLarge = false;
    for (;;) {
      skipBlanks();
      if (i >= text.size()) break;
      const int digit = HexDigit(text[i]);
      if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
      raw = raw * base + static_cast<unsigned>(digit);
      // Set once and kept, so it does not matter if raw wraps on a very long text.
      if (raw > 0xFFFFFFFFu) tooLarge = true;
      ++i;
    }
    const bool longSuffix = i < text.size() && text[i] == '&';
    double value = 0;
    if (tooLarge || !HexOctValue(raw, longSuffix, value)) Overflow();
    return value;
  }

  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  for (;;) {
    skipBlanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (IsDigit(c)) {
      number += c;
      anyDigit = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else {
      break;
    }
    ++i;
  }
  // Also covers a lone sign or point, which must not reach ReadCNumber as a number.
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // The exponent is read with its own position and added only if a digit turns up, so "12 EUR"
    // is 12 and "1.5E+" is 1.5.
    std::size_t j = i + 1;
    std::string exponent = "e";
    const auto skipBlanksAt = [&] {
      while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\n')) ++j;
    };
    skipBlanksAt();
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponentDigit = false;
    for (;;) {
      skipBlanksAt();
      if (j >= text.size() || !IsDigit(text[j])) break;
      if (exponent.size() < 8) exponent += text[j];
      exponentDigit = true;
      ++j;
    }
    if (exponentDigit) number += exponent;
  }
  bool overflow = false;
  double value = ReadCNumber(number, overflow);
  if (overflow) Overflow();
  if (value == 0) value = 0;  // no negative zero
  return value;
}

namespace {

// Str writes a number between -1 and 1 without the zero before the point (" .5", "-.5").
std::string WithoutLeadingZero(std::string text) {
  const std::size_t digit = (!text.empty() && text.front() == '-') ? 1 : 0;
  // Needs a point after the zero, so a plain "0" keeps its digit and "10.5" is not touched.
  if (text.size() > digit + 1 && text[digit] == '0' && text[digit + 1] == '.') text.erase(digit, 1);
  return text;
}

}  // namespace

// The zero goes first and the sign place is added afterwards, since WithoutLeadingZero looks for
// the digit at the front: 0.5 becomes ".5" and then " .5".
std::string Str(double value) { return WithSignPlace(WithoutLeadingZero(DoubleText(value))); }

std::string Str(float value) { return WithSignPlace(WithoutLeadingZero(SingleText(value))); }

std::string Str(std::int32_t value) { return WithSignPlace(std::to_string(value)); }

// Booleans and dates are written as CStr writes them, without the blank. A text is converted to a
// number first, so one that is no number raises a type mismatch.
std::string Str(const Variant& value) {
  switch (value.VarType()) {
    case VT_EMPTY: return " 0";
    case VT_BOOL: case VT_DATE: return CStr(value);
    case VT_BSTR: return Str(CDbl(value));
    default: return WithSignPlace(WithoutLeadingZero(CStr(value)));
  }
}

std::string DoubleText(double value) { return DoubleToText(value, 15); }

// Seven significant digits for a Single, against fifteen for a Double.
std::string SingleText(float value) { return DoubleToText(WidenFloat(value), 7); }

std::string CurrencyText(std::int64_t scaledBy10000) {
  const bool negative = scaledBy10000 < 0;
  // Negated as an unsigned number, because the smallest 64-bit value has no positive counterpart
  // as a signed one.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaledBy10000)
                                           : static_cast<std::uint64_t>(scaledBy10000);
  std::string text(negative ? "-" : "");
  text.append(std::to_string(magnitude / 10000));
  std::uint64_t fraction = magnitude % 10000;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Puts back the zeros that to_string leaves out: 10500 has the fraction 500, which becomes
    // "0500", then "05", and the text is "1.05". As the fraction is not zero, the trimming stops
    // at a digit.
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += '.';
    text.append(digits);
  }
  return text;
}

std::string DateText(double oleDate) {
  if (!std::isfinite(oleDate)) return DoubleText(oleDate);
  // Position on a straight time line: the time part counts forward even before the epoch.
  const double dayPart = std::trunc(oleDate);
  // For -1.25 the day part is -1 and the line position -0.75, which is six hours into the day
  // before the epoch.
  const double linear = dayPart + std::fabs(oleDate - dayPart);
  // Rounding to whole seconds before the split lets a time just short of midnight carry into the
  // next day, so 60 never appears as the seconds.
  const auto seconds = static_cast<std::int64_t>(std::llround(linear * 86400.0));
  std::int64_t day = seconds / 86400;
  std::int64_t secondOfDay = seconds % 86400;
  // Division cuts toward zero, so a negative remainder is moved into the day before: -64800
  // seconds become day -1 and 21600, which is 06:00.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --day;
  }
  char buffer[64];
  std::string text;
  // Day 0 stands for a time without a date, so 0.25 is "06:00:00" and 0 is "00:00:00". On other
  // days midnight is left out and the date stands alone.
  if (day != 0) {
    std::int64_t year = 0;
    unsigned month = 0, dayOfMonth = 0;
    CivilFromDays(day - kDaysTo1970, year, month, dayOfMonth);
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(year), month, dayOfMonth);
    text = buffer;
    if (secondOfDay == 0) return text;
    text += ' ';
  }
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
  return text + buffer;
}

}  // namespace qv
