/*
 * Formats a single number with a printf-style format string and converts between time-of-day text
 * and counts of 1/32000 second. CFormat and CFormatInteger wrap their value in an Argument and
 * share Print, which copies plain text, has ParseSpec read each conversion and passes the result
 * to FormatConversion. The same value serves every conversion in the format, so "%g %g" prints it
 * twice. Real numbers are first turned into decimal digits and rounded there, not by the C
 * library's printf. FormatTimeValue and ParseTimeValue use the same default format and count rate,
 * and nothing is kept between calls.
 */
#include "platform/automation/CFormat.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/automation/CodePage.h"
#include "platform/automation/DecimalDigits.h"
#include "platform/automation/HartFloat.h"
#include "platform/automation/NumberText.h"
#include "platform/automation/Utf8Text.h"

namespace qv {

namespace {

// The runtime printed at most 17 significant digits of a double; the rest are zeros.
constexpr int kPrintDigits = 17;
// Used where a real number is printed through %s, which takes fewer digits than the numeric
// conversions.
constexpr int kTextDigits = 15;
// A whole day is 86400 * 32000 = 2764800000 counts, which fits into the unsigned 32-bit count used
// below.
constexpr double kCountsPerSecond = 32000.0;

// Matters to the integer conversions only. Default means 32 bits and also covers the prefixes l,
// L, w and I32.
enum class Length { Default, Char, Short, Long64 };

// One parsed conversion. A width or precision of -1 means "not given", which must stay distinct
// from 0: "%.0f" prints no decimals, "%f" prints six.
struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int width = -1;
  int precision = -1;
  Length length = Length::Default;
  char conversion = 0;
};

// Holds either integer or real, as isInteger says; the other member is unused. The accessors
// convert when a conversion asks for the other kind.
struct Argument {
  bool isInteger = false;
  std::int64_t integer = 0;
  double real = 0;

  double AsDouble() const { return isInteger ? static_cast<double>(integer) : real; }

  // Rounds a real number instead of cutting it off: 2.5 gives 2, 3.5 gives 4. NaN gives 0, and
  // values outside the 64-bit range stop at its ends.
  std::int64_t AsInteger() const {
    if (isInteger) return integer;
    if (IsNaN(real)) return 0;
    const double rounded = std::nearbyint(real);  // default mode: halves to even
    // As a double this literal is 2 to the power of 63, the first value that no longer fits. Hence
    // ">=": the cast below would be undefined for it.
    if (rounded >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
  }
};

// Parses a conversion starting after its "%"; pos ends behind the conversion character. False
// when the text ends before the conversion character.
bool ParseSpec(std::string_view f, std::size_t& pos, Spec& spec) {
  // Flags may come in any order and repeat. A leading 0 is taken here, so "%05d" gives the zero
  // flag and width 5, not width 05.
  for (; pos < f.size(); ++pos) {
    const char c = f[pos];
    if (c == '-') {
      spec.left = true;
    } else if (c == '+') {
      spec.plus = true;
    } else if (c == ' ') {
      spec.space = true;
    } else if (c == '#') {
      spec.alternate = true;
    } else if (c == '0') {
      spec.zero = true;
    } else {
      break;
    }
  }
  // A "*" is consumed but takes no argument, as there is only the one value. The field keeps what
  // it had: -1 for the width, 0 for the precision.
  const auto readNumber = [&](int& out) {
    if (pos < f.size() && f[pos] == '*') {
      ++pos;
      return;
    }
    if (pos >= f.size() || !std::isdigit(static_cast<unsigned char>(f[pos]))) return;
    long value = 0;
    while (pos < f.size() && std::isdigit(static_cast<unsigned char>(f[pos]))) {
      // Further digits are read but ignored once the value has six, so it never exceeds 999999 and
      // cannot overflow: "1234567" becomes 123456.
      if (value < 100000) value = value * 10 + (f[pos] - '0');
      ++pos;
    }
    out = static_cast<int>(value);
  };
  readNumber(spec.width);
  if (pos < f.size() && f[pos] == '.') {
    ++pos;
    // A point without digits means precision 0, so "%.f" prints 2.7 as "3".
    spec.precision = 0;
    readNumber(spec.precision);
  }
  const auto startsWith = [&](std::string_view s) {
    return f.substr(pos).substr(0, s.size()) == s;
  };
  // The longer prefixes must be tested before the single letters. Otherwise "hh" would match as
  // "h", and the second h would be taken for the conversion character.
  if (startsWith("hh")) {
    spec.length = Length::Char;
    pos += 2;
  } else if (startsWith("ll") || startsWith("I64")) {
    spec.length = Length::Long64;
    pos += f[pos] == 'I' ? 3 : 2;
  } else if (startsWith("I32")) {
    pos += 3;
  } else if (pos < f.size()) {
    switch (f[pos]) {
      case 'h':
        spec.length = Length::Short;
        ++pos;
        break;
      case 'j':
      case 'z':
      case 't':
      case 'q':
      case 'I':
        spec.length = Length::Long64;
        ++pos;
        break;
      // Consumed without effect: "%ld" prints 32 bits just like "%d"; 64 bits need one of the
      // prefixes above.
      case 'l':
      case 'L':
      case 'w':
        ++pos;
        break;
      default:
        break;
    }
  }
  if (pos >= f.size()) return false;
  spec.conversion = f[pos++];
  return true;
}

// Keeps only the low bits and reads them as signed. 300 with "hh" gives 44, and 3000000000 without
// a prefix gives -1294967296.
std::int64_t SignedOfWidth(std::int64_t v, Length length) {
  switch (length) {
    case Length::Char:
      return static_cast<std::int8_t>(v);
    case Length::Short:
      return static_cast<std::int16_t>(v);
    case Length::Long64:
      return v;
    case Length::Default:
      break;
  }
  return static_cast<std::int32_t>(v);
}

// Negative numbers wrap around: -1 gives 255 with "hh" and 4294967295 without a prefix.
std::uint64_t UnsignedOfWidth(std::int64_t v, Length length) {
  const auto u = static_cast<std::uint64_t>(v);
  switch (length) {
    case Length::Char:
      return static_cast<std::uint8_t>(u);
    case Length::Short:
      return static_cast<std::uint16_t>(u);
    case Length::Long64:
      return u;
    case Length::Default:
      break;
  }
  return static_cast<std::uint32_t>(u);
}

// The loop body runs once even for 0, which gives "0" and not an empty text. The base must lie
// between 2 and 16, the size of the digit table.
std::string InBase(std::uint64_t v, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  do {
    s.insert(s.begin(), digits[v % base]);
    v /= base;
  } while (v != 0);
  return s;
}

// Sign, prefix and body joined and padded to the width.
std::string Pad(const Spec& spec, std::string sign, const std::string& prefix, std::string body,
                bool zeroAllowed) {
  // Sign and body are counted in characters, not bytes, so a two-byte UTF-8 letter fills one place
  // of the width.
  const std::size_t length = CodePointCount(sign) + prefix.size() + CodePointCount(body);
  const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
  if (length >= width) return sign + prefix + body;
  const std::size_t fill = width - length;
  // Tested before the zero flag, so "-" wins when both are given. Zeros go between prefix and
  // digits: "%#06x" prints 255 as "0x00ff".
  if (spec.left) return sign + prefix + body + std::string(fill, ' ');
  if (spec.zero && zeroAllowed) return sign + prefix + std::string(fill, '0') + body;
  return std::string(fill, ' ') + sign + prefix + body;
}

// A minus is always shown; "+" takes precedence over the blank flag.
std::string SignText(const Spec& spec, bool negative) {
  if (negative) return "-";
  if (spec.plus) return "+";
  if (spec.space) return " ";
  return {};
}

std::string FormatIntegerConversion(const Spec& spec, const Argument& arg) {
  const std::int64_t raw = arg.AsInteger();
  std::string sign;
  std::string prefix;
  std::string digits;
  const char c = spec.conversion;
  if (c == 'd' || c == 'i') {
    const std::int64_t v = SignedOfWidth(raw, spec.length);
    // Negating in unsigned arithmetic also works for the smallest 64-bit number, whose positive
    // counterpart does not exist as a signed value.
    const std::uint64_t magnitude =
        v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v)
              : static_cast<std::uint64_t>(v);
    digits = InBase(magnitude, 10, false);
    sign = SignText(spec, v < 0);
  } else {
    const std::uint64_t v = UnsignedOfWidth(raw, spec.length);
    if (c == 'u') {
      digits = InBase(v, 10, false);
    } else if (c == 'o') {
      digits = InBase(v, 8, false);
    } else {
      digits = InBase(v, 16, c == 'X');
      // Zero gets no prefix, so "%#x" prints it as plain "0".
      if (spec.alternate && v != 0) prefix = c == 'X' ? "0X" : "0x";
    }
  }
  if (spec.precision >= 0) {
    // An explicit precision of 0 prints the value 0 as no digits at all; only sign and padding can
    // remain.
    if (spec.precision == 0 && digits == "0") digits.clear();
    if (digits.size() < static_cast<std::size_t>(spec.precision)) {
      digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
    }
  }
  // Runs after the precision step, as that may already have put a zero in front. "%#o" prints 8 as
  // "010", and "%#.0o" still shows "0" for zero.
  if (c == 'o' && spec.alternate && (digits.empty() || digits[0] != '0'))
    digits.insert(digits.begin(), '0');
  // A given precision turns zero filling off: "%06.3d" prints 7 as three blanks and "007".
  return Pad(spec, sign, prefix, digits, spec.precision < 0);
}

// "1." and the special text's characters after it, rounded like digits to `decimals` places.
std::string SpecialFixed(std::string_view body, int decimals, bool alternate) {
  std::string fraction(body);
  const auto keep = static_cast<std::size_t>(decimals);
  if (keep < fraction.size()) {
    // Characters are compared by their code. For a body of "#INF" and two decimals, "N" lies above
    // "5", so "I" is raised to "J" and the result is "1.#J". There is no carry, and with no place
    // kept there is nothing to raise.
    const bool up = fraction[keep] >= '5';
    fraction.resize(keep);
    if (up && keep > 0) ++fraction.back();
  } else {
    fraction.append(keep - fraction.size(), '0');
  }
  std::string text = "1";
  if (!fraction.empty() || alternate) text += '.';
  return text + fraction;
}

// At least three exponent digits, so 5 gives "e+005"; C99 asks for only two.
std::string ExponentText(int exponent, char letter) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return std::string(1, letter) + (exponent < 0 ? "-" : "+") + digits;
}

std::string FixedBody(const DecimalDigits& d, int decimals, bool alternate) {
  const DecimalDigits r = RoundedToDecimals(d, decimals);
  std::string text = IntegerDigits(r);
  // A value below 1 may have no integer digits; without this it would print as ".50" instead of
  // "0.50".
  if (text.empty()) text.assign(1, '0');
  if (decimals > 0 || alternate) text += '.';
  return text + FractionDigits(r, decimals);
}

std::string ExponentBody(const DecimalDigits& d, int decimals, bool alternate, char letter) {
  DecimalDigits r = RoundedToSignificant(d, decimals + 1);
  // Read after rounding, because rounding can add a place: 9.996 with two decimals becomes 10.0
  // and must print as "1.00e+001". Setting pointPos to 1 then puts the point behind the first
  // digit.
  const int exponent = r.IsZero() ? 0 : r.pointPos - 1;
  r.pointPos = r.IsZero() ? 0 : 1;
  std::string text = IntegerDigits(r);
  if (text.empty()) text.assign(1, '0');
  if (decimals > 0 || alternate) text += '.';
  return text + FractionDigits(r, decimals) + ExponentText(exponent, letter);
}

// Works on the mantissa only: "1.500e+003" becomes "1.5e+003". If only zeros follow the point, the
// point goes too, so "2.000" becomes "2". Text without a point stays as it is, which keeps the
// zeros of "100".
void StripTrailingZeros(std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  std::size_t end = text.find_first_of("eE", point);
  if (end == std::string::npos) end = text.size();
  std::size_t cut = end;
  while (cut > point + 1 && text[cut - 1] == '0') --cut;
  if (cut == point + 1) cut = point;
  text.erase(cut, end - cut);
}

std::string FormatRealConversion(const Spec& spec, const Argument& arg) {
  const double value = arg.AsDouble();
  const char c = spec.conversion;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char letter = (c == 'E' || c == 'G') ? 'E' : 'e';
  // Taken from the sign bit, not from a comparison with 0, so a negative number that rounds to
  // zero still shows its minus. WithoutSignOfZero removes it where that is unwanted.
  const std::string sign = SignText(spec, SignBit(value));
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  std::string body;

  if (IsNaNOrInf(value)) {
    const std::string_view special = RuntimeSpecialBody(value);
    if (lower == 'f') {
      body = SpecialFixed(special, precision, spec.alternate);
    } else if (lower == 'e') {
      body = SpecialFixed(special, precision, spec.alternate) + ExponentText(0, letter);
    } else {
      const int significant = precision == 0 ? 1 : precision;
      body = SpecialFixed(special, significant - 1, spec.alternate);
      if (!spec.alternate) StripTrailingZeros(body);
    }
    return Pad(spec, sign, {}, body, true);
  }

  const DecimalDigits d = DecimalDigitsOf(value, kPrintDigits);
  if (lower == 'f') {
    body = FixedBody(d, precision, spec.alternate);
  } else if (lower == 'e') {
    body = ExponentBody(d, precision, spec.alternate, letter);
  } else {
    const int significant = precision == 0 ? 1 : precision;
    // The choice for %g depends on the exponent after rounding. With six digits 999999.5 rounds to
    // 1000000, exponent 6, and so prints as "1e+006".
    const DecimalDigits r = RoundedToSignificant(d, significant);
    const int exponent = r.IsZero() ? 0 : r.pointPos - 1;
    if (exponent < -4 || exponent >= significant) {
      body = ExponentBody(d, significant - 1, spec.alternate, letter);
    } else {
      // Not negative here, since the exponent is below the number of significant digits. 1234.5
      // has exponent 3, so 6 - 1 - 3 = 2 decimals give "1234.50", later stripped to "1234.5".
      body = FixedBody(d, significant - 1 - exponent, spec.alternate);
    }
    if (!spec.alternate) StripTrailingZeros(body);
  }
  return Pad(spec, sign, {}, body, true);
}

std::string FormatConversion(const Spec& spec, const Argument& arg) {
  switch (spec.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      return FormatIntegerConversion(spec, arg);
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
      return FormatRealConversion(spec, arg);
    case 'c': {
      // Only the low byte counts, read as an ANSI code and returned as UTF-8: 321 gives 65, "A".
      // Code 0 gives an empty text, so no null character gets into the result.
      const auto code = static_cast<std::uint8_t>(arg.AsInteger() & 0xFF);
      const std::string text = code == 0 ? std::string() : EncodeUtf8(AnsiByteToCodePoint(code));
      return Pad(spec, {}, {}, text, false);
    }
    case 's':
    // Prints the number itself as text, as there is no string argument. The precision cuts
    // characters, not decimals: "%.3s" turns the integer 12345 into "123".
    case 'S': {
      std::string text =
          arg.isInteger ? std::to_string(arg.integer) : DoubleToText(arg.real, kTextDigits);
      if (spec.precision >= 0) text = Utf8Left(text, static_cast<std::size_t>(spec.precision));
      return Pad(spec, {}, {}, text, false);
    }
    case 'p': {
      // The cast to 32 bits limits the text to eight hex digits, so the subtraction below cannot
      // go under zero. 255 gives "000000FF".
      std::string text = InBase(static_cast<std::uint32_t>(arg.AsInteger()), 16, true);
      text.insert(0, 8 - text.size(), '0');
      return Pad(spec, {}, {}, text, false);
    }
    // Gives no output and stores nothing.
    case 'n':
      return {};
    case '%':
      return "%";
    default:
      // An unknown conversion leaves just its letter; the percent sign, flags and width are
      // dropped.
      return std::string(1, spec.conversion);
  }
}

std::string Print(std::string_view format, const Argument& arg) {
  std::string withPercent;
  // A format without any percent sign is taken as a conversion missing its "%", so "5.2f" works
  // like "%5.2f". The view then points into withPercent, which must therefore live until the loop
  // ends.
  if (format.find('%') == std::string_view::npos) {
    withPercent = "%";
    withPercent += format;
    format = withPercent;
  }
  std::string out;
  for (std::size_t pos = 0; pos < format.size();) {
    const std::size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos) {
      out.append(format.substr(pos));
      break;
    }
    out.append(format.substr(pos, percent - pos));
    std::size_t next = percent + 1;
    Spec spec;
    if (!ParseSpec(format, next, spec)) {
      out.append(format.substr(percent));  // an unfinished conversion stays as text
      break;
    }
    out += FormatConversion(spec, arg);
    pos = next;
  }
  return out;
}

// Rounds to a whole count and wraps it into 32 bits: -1 becomes 4294967295 and 4294967301 becomes
// 5. The fmod step brings large finite values into a range that the 64-bit cast can hold.
std::uint32_t TimeCount(double raw) {
  if (IsNaN(raw)) return 0;
  const double rounded = std::nearbyint(raw);
  if (rounded >= 4294967296.0 || rounded <= -4294967296.0) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(rounded, 4294967296.0)));
  }
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded));
}

std::string TwoDigits(unsigned v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string_view DefaultTimeFormat(std::string_view f) { return f.empty() ? "%H:%M:%S" : f; }

}  // namespace

std::string CFormat(std::string_view format, double value) {
  Argument arg;
  // Stays a double until a conversion needs an integer; "%d" with 2.5 then prints "2".
  arg.real = value;
  return Print(format, arg);
}

// Changes only text whose first non-blank character is the minus and whose mantissa has a zero but
// no digit from 1 to 9. "-0.00" becomes "0.00", while "-0.01" stays.
std::string WithoutSignOfZero(std::string text) {
  const auto minus = text.find('-');
  if (minus == std::string::npos || text.find_first_not_of(' ') != minus) return text;
  const auto mantissaEnd = text.find_first_of("eE", minus);
  // The exponent is left out, so its digits cannot make a zero look like another number. Without
  // an exponent the length is very large, and substr stops at the end of the text.
  const std::string_view mantissa = std::string_view(text).substr(minus + 1, mantissaEnd - minus - 1);
  if (mantissa.find_first_of("123456789") != std::string_view::npos || mantissa.find('0') == std::string_view::npos) {
    return text;
  }
  // In padded text a blank takes the place of the minus, so the width stays; at the very start the
  // text gets one character shorter.
  if (minus > 0) {
    text[minus] = ' ';
  } else {
    text.erase(minus, 1);
  }
  return text;
}

// Keeps the value as a 64-bit integer, as a double would lose digits above 2 to the power of 53.
// The format still needs a 64-bit prefix such as "ll" to print more than 32 bits.
std::string CFormatInteger(std::string_view format, std::int64_t value) {
  Argument arg;
  arg.isInteger = true;
  arg.integer = value;
  return Print(format, arg);
}

std::string FormatTimeValue(std::string_view timeFormat, double rawCount) {
  const std::string_view f = DefaultTimeFormat(timeFormat);
  const std::uint32_t count = TimeCount(rawCount);
  // Parts of a second are cut off, not rounded. The largest count gives 134217 seconds, or
  // 37:16:57, which the hour's modulo 24 below shows as 13:16:57.
  const auto seconds = static_cast<unsigned>(count / static_cast<std::uint32_t>(kCountsPerSecond));
  const unsigned hour = seconds / 3600 % 24;
  const unsigned minute = seconds / 60 % 60;
  const unsigned second = seconds % 60;
  // Both midnight and noon show 12; only AM or PM tells them apart.
  const unsigned hour12 = hour % 12 == 0 ? 12 : hour % 12;
  const std::string ampm = hour < 12 ? "AM" : "PM";
  std::string out;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%' || i + 1 >= f.size()) {
      out += f[i];
      continue;
    }
    const char code = f[++i];
    switch (code) {
      case 'H':
        out += TwoDigits(hour);
        break;
      case 'I':
        out += TwoDigits(hour12);
        break;
      case 'M':
        out += TwoDigits(minute);
        break;
      case 'S':
        out += TwoDigits(second);
        break;
      case 'p':
        out += ampm;
        break;
      case 'T':
        out += TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
        break;
      case 'R':
        out += TwoDigits(hour) + ":" + TwoDigits(minute);
        break;
      case 'r':
        out += TwoDigits(hour12) + ":" + TwoDigits(minute) + ":" + TwoDigits(second) + " " + ampm;
        break;
      case '%':
        out += '%';
        break;
      default:
        // An unknown code is copied with its percent sign, and ParseTimeValue expects it back in
        // the same form.
        out += '%';
        out += code;
        break;
    }
  }
  return out;
}

// Succeeds only if the text matches the format from start to end; a mismatch, leftover text or a
// field out of range gives nullopt. Fields missing from the format count as 0, so "%H:%M" with
// "08:30" gives 30600 seconds, or 979200000 counts.
std::optional<std::uint32_t> ParseTimeValue(std::string_view timeFormat, std::string_view text) {
  std::string f(DefaultTimeFormat(timeFormat));
  // Composite codes first, so that the matcher sees single fields only.
  for (std::size_t p = 0; (p = f.find('%', p)) != std::string::npos && p + 1 < f.size();) {
    const char code = f[p + 1];
    const char* expansion = code == 'T'   ? "%H:%M:%S"
                            : code == 'R' ? "%H:%M"
                            : code == 'r' ? "%I:%M:%S %p"
                                          : nullptr;
    if (expansion) {
      // The position stays put, and the scan goes on with the inserted single codes, which expand
      // no further. Other pairs are skipped whole, so the T in "%%T" is not taken for a code.
      f.replace(p, 2, expansion);
    } else {
      p += 2;
    }
  }
  int hour = 0, minute = 0, second = 0;
  int hour12 = -1;
  int pm = -1;
  std::size_t t = 0;
  // Takes one or two digits and no sign or blank. From "123" it reads 12 and leaves the 3 for the
  // next part of the format.
  const auto number = [&](int& out) {
    std::size_t digits = 0;
    out = 0;
    while (t < text.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(text[t]))) {
      out = out * 10 + (text[t++] - '0');
      ++digits;
    }
    return digits > 0;
  };
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '%' && i + 1 < f.size() && f[i + 1] != '%') {
      const char code = f[++i];
      bool ok = true;
      switch (code) {
        case 'H':
          ok = number(hour);
          break;
        case 'I':
          ok = number(hour12);
          break;
        case 'M':
          ok = number(minute);
          break;
        case 'S':
          ok = number(second);
          break;
        case 'p': {
          // Upper and lower case both match, so "pm" and "PM" read alike.
          const std::string_view rest = text.substr(t, 2);
          if (rest.size() == 2 && std::toupper(static_cast<unsigned char>(rest[1])) == 'M' &&
              (std::toupper(static_cast<unsigned char>(rest[0])) == 'A' ||
               std::toupper(static_cast<unsigned char>(rest[0])) == 'P')) {
            pm = std::toupper(static_cast<unsigned char>(rest[0])) == 'P' ? 1 : 0;
            t += 2;
          } else {
            ok = false;
          }
          break;
        }
        default:
          ok = t + 1 < text.size() && text[t] == '%' && text[t + 1] == code;
          t += 2;
          break;
      }
      if (!ok) return std::nullopt;
      continue;
    }
    if (f[i] == '%') ++i;  // "%%" matches one "%"
    if (t >= text.size() || text[t] != f[i]) return std::nullopt;
    ++t;
  }
  if (t != text.size()) return std::nullopt;
  // A 12-hour field replaces the hour from %H. 12 AM gives 0, 12 PM gives 12 and 11 PM gives 23;
  // without %p the hour counts as morning. AM or PM has no effect if the format has no %I.
  if (hour12 >= 0) {
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const auto seconds = static_cast<std::uint32_t>((hour * 60 + minute) * 60 + second);
  // The range checks limit this to 86399 seconds, or 2764768000 counts, so the multiplication
  // cannot overflow.
  return seconds * static_cast<std::uint32_t>(kCountsPerSecond);
}

}  // namespace qv
