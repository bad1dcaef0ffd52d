/*
 * Renders a double by a format pattern. FormatNumber answers special values and named formats
 * first, then SplitSections cuts the pattern at ";" and one section is chosen by the value's sign.
 * ParseSection turns that section's tokens into digit positions, literals and scaling counts, and
 * RenderSection rounds the magnitude to those positions before the integer, fraction and exponent
 * parts are written separately. The rendering functions see magnitudes only; FormatNumber adds the
 * value's minus sign. Nothing is kept between calls, as the pattern is parsed anew each time.
 */
#include "platform/automation/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/automation/DecimalDigits.h"
#include "platform/automation/HartFloat.h"
#include "platform/automation/NumberText.h"

namespace qv {

namespace {

// Cutting to 15 digits before the final rounding hides binary noise: 1.005 is stored slightly
// below that value, yet becomes exactly 1005 here and shows as 1.01 under "0.00".
constexpr int kSignificantDigits = 15;

enum class Kind { Digit, Point, Comma, Percent, Exponent, Literal };

struct Token {
  Kind kind;
  std::string text;  // the digit character, the literal text, or "E+" / "e-" ...
};

// One parsed section. Literals stay between the digit positions where they stood; percent signs
// and scaling commas are counted so that they can move the decimal point, +2 places for each
// percent and -3 for each comma.
struct Section {
  std::vector<Token> integerPart;   // digit positions and literals before the decimal point
  std::vector<Token> fractionPart;  // after the decimal point
  std::vector<Token> exponentDigits;
  std::vector<Token> exponentTail;  // literals after the exponent's digits
  bool hasPoint = false;
  bool hasExponent = false;
  char exponentLetter = 'E';
  bool exponentSignAlways = false;
  bool grouping = false;
  int scaleCommas = 0;
  int percents = 0;
};

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Quotes and backslashes are copied along, since Tokenize has to interpret them again; they are
// followed here just to keep a ";" inside them from splitting. The result has at least one
// section, so index 0 is valid even for an empty pattern.
std::vector<std::string> SplitSections(std::string_view pattern) {
  std::vector<std::string> sections(1);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '"') {
      const std::size_t end = pattern.find('"', i + 1);
      const std::size_t stop = end == std::string_view::npos ? pattern.size() : end + 1;
      sections.back().append(pattern.substr(i, stop - i));
      i = stop - 1;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      sections.back() += c;
      sections.back() += pattern[++i];
    } else if (c == ';') {
      sections.emplace_back();
    } else {
      sections.back() += c;
    }
  }
  return sections;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  const auto literal = [&tokens](std::string_view text) {
    if (text.empty()) return;
    if (!tokens.empty() && tokens.back().kind == Kind::Literal) {
      tokens.back().text.append(text);
    } else {
      tokens.push_back({Kind::Literal, std::string(text)});
    }
  };
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    switch (c) {
      case '0':
      case '#':
        tokens.push_back({Kind::Digit, std::string(1, c)});
        ++i;
        break;
      case '.':
        tokens.push_back({Kind::Point, "."});
        ++i;
        break;
      case ',':
        tokens.push_back({Kind::Comma, ","});
        ++i;
        break;
      case '%':
        tokens.push_back({Kind::Percent, "%"});
        ++i;
        break;
      case '"': {
        const std::size_t end = s.find('"', i + 1);
        const std::size_t stop = end == std::string_view::npos ? s.size() : end;
        // Quoted characters become plain literal text, so a "%" or "0" inside quotes neither
        // scales the number nor takes a digit.
        literal(s.substr(i + 1, stop - i - 1));
        i = stop == s.size() ? stop : stop + 1;
        break;
      }
      case '\\': {
        if (i + 1 >= s.size()) {
          ++i;
          break;
        }
        const std::size_t n = Utf8Length(static_cast<unsigned char>(s[i + 1]));
        literal(s.substr(i + 1, n));
        i += 1 + n;
        break;
      }
      case 'E':
      case 'e':
        // An "E" without a sign behind it is an ordinary letter, as in "0 EUR".
        if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
          tokens.push_back({Kind::Exponent, std::string(s.substr(i, 2))});
          i += 2;
          break;
        }
        literal(s.substr(i, 1));
        ++i;
        break;
      default: {
        const std::size_t n = Utf8Length(static_cast<unsigned char>(c));
        literal(s.substr(i, n));
        i += n;
        break;
      }
    }
  }
  return tokens;
}

void AppendLiteral(std::vector<Token>& tokens, const std::string& text) {
  if (!tokens.empty() && tokens.back().kind == Kind::Literal) {
    tokens.back().text += text;
  } else {
    tokens.push_back({Kind::Literal, text});
  }
}

void StartExponent(Section& section, const Token& marker) {
  section.hasExponent = true;
  section.exponentLetter = marker.text[0];
  section.exponentSignAlways = marker.text[1] == '+';
}

Section ParseSection(std::string_view text) {
  Section section;
  const std::vector<Token> tokens = Tokenize(text);
  enum class Part { Integer, Fraction, ExponentDigits, ExponentTail } part = Part::Integer;
  std::vector<Token> integerRaw;
  for (const Token& t : tokens) {
    // Counted in whichever part it stands; the sign is also kept as literal text further down, so
    // it still appears in the output.
    if (t.kind == Kind::Percent) ++section.percents;
    switch (part) {
      case Part::Integer:
        if (t.kind == Kind::Point) {
          section.hasPoint = true;
          part = Part::Fraction;
        } else if (t.kind == Kind::Exponent) {
          StartExponent(section, t);
          part = Part::ExponentDigits;
        } else {
          integerRaw.push_back(t);
        }
        break;
      case Part::Fraction:
        if (t.kind == Kind::Exponent) {
          StartExponent(section, t);
          part = Part::ExponentDigits;
        } else if (t.kind == Kind::Digit) {
          section.fractionPart.push_back(t);
        } else {
          AppendLiteral(section.fractionPart, t.text);
        }
        break;
      case Part::ExponentDigits:
        if (t.kind == Kind::Digit) {
          section.exponentDigits.push_back(t);
          break;
        }
        // The first token that is not a digit ends the exponent and already belongs to the tail,
        // where even later digit characters are literals.
        part = Part::ExponentTail;
        [[fallthrough]];
      case Part::ExponentTail:
        AppendLiteral(section.exponentTail, t.text);
        break;
    }
  }

  // Commas of the integer part: grouping between digit positions, scaling after the last one,
  // literal elsewhere.
  std::ptrdiff_t lastDigit = -1;
  for (std::size_t i = 0; i < integerRaw.size(); ++i) {
    if (integerRaw[i].kind == Kind::Digit) lastDigit = static_cast<std::ptrdiff_t>(i);
  }
  for (std::size_t i = 0; i < integerRaw.size(); ++i) {
    const Token& t = integerRaw[i];
    if (t.kind == Kind::Digit) {
      section.integerPart.push_back(t);
      continue;
    }
    if (t.kind != Kind::Comma) {
      AppendLiteral(section.integerPart, t.text);
      continue;
    }
    const auto index = static_cast<std::ptrdiff_t>(i);
    // A scaling comma must follow the last digit position with nothing but commas between. In
    // "#,##0," the first comma sets grouping and the last one scales, so 1234567 becomes 1234.567
    // and shows as "1,235".
    bool onlyCommasBefore = lastDigit >= 0 && index > lastDigit;
    for (std::ptrdiff_t j = lastDigit + 1; onlyCommasBefore && j < index; ++j) {
      onlyCommasBefore = integerRaw[static_cast<std::size_t>(j)].kind == Kind::Comma;
    }
    const bool digitBefore = i > 0 && integerRaw[i - 1].kind == Kind::Digit;
    const bool digitAfter = i + 1 < integerRaw.size() && integerRaw[i + 1].kind == Kind::Digit;
    if (onlyCommasBefore) {
      ++section.scaleCommas;
    } else if (digitBefore && digitAfter) {
      section.grouping = true;
    } else {
      AppendLiteral(section.integerPart, t.text);
    }
  }
  return section;
}

std::size_t CountDigits(const std::vector<Token>& tokens) {
  return static_cast<std::size_t>(std::count_if(
      tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Kind::Digit; }));
}

// Walks pattern and digits from the right, since the last position holds the units. Literals are
// written even when the digits have run out: 5 in "###-####" gives "-5".
std::string RenderInteger(const Section& section, std::string digits, const NumberLocale& locale) {
  const std::vector<Token>& tokens = section.integerPart;
  const std::size_t positions = CountDigits(tokens);
  // Positions from the first "0" on always show a digit.
  std::size_t padTo = 0;
  std::size_t seen = 0;
  for (const Token& t : tokens) {
    if (t.kind != Kind::Digit) continue;
    if (t.text == "0") {
      // For "#00" one position is passed first, leaving padTo 2, so 5 turns into "05".
      padTo = positions - seen;
      break;
    }
    ++seen;
  }
  if (digits.size() < padTo) digits.insert(0, padTo - digits.size(), '0');

  std::string out;
  std::size_t left = digits.size();
  std::size_t placed = 0;  // digits placed so far, counted from the right
  const auto placeDigit = [&]() {
    std::string piece(1, digits[left - 1]);
    // The separator goes to the right of the new digit, so it is written only once a further digit
    // exists: 123 gets none, while 1234 puts "1," before "234".
    if (section.grouping && placed > 0 && placed % 3 == 0) piece += locale.thousandsSeparator;
    out.insert(0, piece);
    --left;
    ++placed;
  };
  if (positions == 0) {
    // Without integer positions the integer digits stand before the decimal point; a section
    // without any digit position shows no number at all.
    if (CountDigits(section.fractionPart) == 0) left = 0;
    while (left > 0) placeDigit();
    std::string literals;
    for (const Token& t : tokens) literals += t.text;
    return literals + out;
  }
  std::size_t remaining = positions;
  for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
    if (it->kind != Kind::Digit) {
      out.insert(0, it->text);
      continue;
    }
    --remaining;
    // The leftmost position takes all digits still left, so a number longer than the pattern is
    // not cut: 12345678 in "000-0000" gives "1234-5678".
    if (remaining == 0) {
      while (left > 0) placeDigit();
    } else if (left > 0) {
      placeDigit();
    }
  }
  return out;
}

// The digits hold one character for each fraction position. Trailing zeros are dropped only behind
// the last "0" position: 1.5 in "0.0##" arrives as "500" and leaves "5", while 2 in "0.00" keeps
// both zeros.
std::string RenderFraction(const Section& section, const std::string& digits) {
  std::ptrdiff_t lastZero = -1;
  std::ptrdiff_t index = 0;
  for (const Token& t : section.fractionPart) {
    if (t.kind != Kind::Digit) continue;
    if (t.text == "0") lastZero = index;
    ++index;
  }
  std::size_t shown = digits.size();
  while (shown > 0 && static_cast<std::ptrdiff_t>(shown) > lastZero + 1 &&
         digits[shown - 1] == '0') {
    --shown;
  }
  std::string out;
  std::size_t next = 0;
  for (const Token& t : section.fractionPart) {
    if (t.kind != Kind::Digit) {
      out += t.text;
      continue;
    }
    if (next < shown) out += digits[next];
    ++next;
  }
  return out;
}

std::string RenderExponent(const Section& section, int exponent) {
  std::string out(1, section.exponentLetter);
  if (exponent < 0) {
    out += '-';
  } else if (section.exponentSignAlways) {
    out += '+';
  }
  std::string digits = std::to_string(std::abs(exponent));
  const auto zeros = static_cast<std::size_t>(
      std::count_if(section.exponentDigits.begin(), section.exponentDigits.end(),
                    [](const Token& t) { return t.text == "0"; }));
  // At least one digit is shown, and longer exponents are not cut: "E+00" gives "E+05" but also
  // "E+123".
  const std::size_t minimum = std::max<std::size_t>(zeros, 1);
  if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
  out += digits;
  for (const Token& t : section.exponentTail) out += t.text;
  return out;
}

std::string RenderSection(double magnitude, const Section& section, const NumberLocale& locale) {
  DecimalDigits d = DecimalDigitsOf(magnitude, kSignificantDigits);
  // Percents and scaling commas move the decimal point within the digits, which adds no binary
  // rounding as a multiplication would. 0.125 has pointPos 0; one percent makes it 2, giving 12.5.
  // This must come before rounding, as it decides which digits fall behind the point.
  if (!d.IsZero()) d.pointPos += 2 * section.percents - 3 * section.scaleCommas;
  const int integerPositions = static_cast<int>(CountDigits(section.integerPart));
  const int fractionPositions = static_cast<int>(CountDigits(section.fractionPart));

  std::string integerDigits;
  std::string fractionDigits;
  int exponent = 0;
  if (section.hasExponent) {
    // Rounding comes before the exponent is read because a carry can raise it: 9.999 in "0.0E+0"
    // rounds to "1" with pointPos 2, so the exponent is 1 and the text "1.0E+1".
    DecimalDigits r = RoundedToSignificant(d, std::max(integerPositions + fractionPositions, 1));
    if (!r.IsZero()) {
      exponent = r.pointPos - integerPositions;
      // Setting pointPos to the number of integer positions leaves that many digits before the
      // point: 12345 in "##0.0E+0" gives "123.5E+2".
      r.pointPos = integerPositions;
    }
    integerDigits = IntegerDigits(r);
    fractionDigits = FractionDigits(r, fractionPositions);
  } else {
    const DecimalDigits r = RoundedToDecimals(d, fractionPositions);
    integerDigits = IntegerDigits(r);
    fractionDigits = FractionDigits(r, fractionPositions);
  }

  std::string out = RenderInteger(section, integerDigits, locale);
  // Written whenever the pattern has a point, even if no fraction digit follows: 2 in "0.##" gives
  // "2.".
  if (section.hasPoint) out += locale.decimalSeparator;
  out += RenderFraction(section, fractionDigits);
  if (section.hasExponent) out += RenderExponent(section, exponent);
  return out;
}

std::string GeneralText(double value, const NumberLocale& locale) {
  std::string text = DoubleToText(value, kSignificantDigits);
  if (locale.decimalSeparator != ".") {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, locale.decimalSeparator);
  }
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  return FormatNumber(value, pattern, NumberLocale{});
}

std::string FormatNumber(double value, std::string_view pattern, const NumberLocale& locale) {
  // These go first: DecimalDigitsOf returns no digits for them, so a pattern would otherwise show
  // them as zero.
  if (IsNaNOrInf(value)) return RuntimeSpecialText(value);
  if (pattern.empty() || EqualsNoCase(pattern, "General Number")) {
    return GeneralText(value, locale);
  }
  // The named number formats call back with a pattern that matches no name, so the recursion is
  // one level deep.
  if (EqualsNoCase(pattern, "Fixed")) return FormatNumber(value, "0.00", locale);
  if (EqualsNoCase(pattern, "Standard")) return FormatNumber(value, "#,##0.00", locale);
  if (EqualsNoCase(pattern, "Percent")) return FormatNumber(value, "0.00%", locale);
  if (EqualsNoCase(pattern, "Scientific")) return FormatNumber(value, "0.00E+00", locale);
  if (EqualsNoCase(pattern, "Yes/No")) return value != 0 ? "Yes" : "No";
  if (EqualsNoCase(pattern, "True/False")) return value != 0 ? "True" : "False";
  if (EqualsNoCase(pattern, "On/Off")) return value != 0 ? "On" : "Off";

  const std::vector<std::string> sections = SplitSections(pattern);
  const bool negative = value < 0;
  std::size_t chosen = 0;
  // A negative value uses the second section without a minus sign, so -5 in "0;(0)" gives "(5)".
  // With that section absent or empty the first one is used and the sign is put in front.
  if (negative && sections.size() >= 2 && !sections[1].empty()) {
    chosen = 1;
  } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    chosen = 2;
  }
  const std::string& text = sections[chosen];
  const double magnitude = negative ? -value : value;
  const std::string sign = negative && chosen == 0 ? "-" : "";
  if (text.empty()) return sign + GeneralText(magnitude, locale);
  return sign + RenderSection(magnitude, ParseSection(text), locale);
}

}  // namespace qv
