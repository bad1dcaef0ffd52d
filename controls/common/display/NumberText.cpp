/*
 * Checks, normalises and reads numbers and dates held as text. A locale number passes through
 * NormalizeNumberText, which drops grouping marks, then IsNumberText, which checks its form, and
 * ReplaceDecimalSeparator, which hands ParseDoubleText a text with a point. Whole numbers take a
 * shorter path through ParseWholeText and ignore the locale. The separators are read from
 * DisplayLocale() on each call, so one text can read differently once the locale changes. Failure
 * is an empty optional or false, which keeps zero a valid result.
 */
#include "controls/common/display/NumberText.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>

namespace qv::display {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Falls back to a point so that the result is never empty: find() would match an empty separator
// at 0, and IsNumberText would match it at any character.
std::string DecimalSeparator() {
  const auto& separator = DisplayLocale().decimalSeparator;
  return separator.empty() ? "." : separator;
}

bool OnlyBlanksFrom(const std::string& text, std::size_t at) {
  for (; at < text.size(); ++at)
    if (!IsBlank(text[at])) return false;
  return true;
}

}  // namespace

std::string NormalizeNumberText(const std::string& input) {
  std::string text = Trim(input);
  const std::string decimal = DecimalSeparator();
  const std::size_t point = text.find(decimal);
  std::size_t exponent = text.find('e');
  if (exponent == std::string::npos) exponent = text.find('E');
  std::size_t split = std::string::npos;
  // The earlier of decimal separator and exponent ends the whole part, the one part with grouping.
  // In "1,234.5e6" the split is at index 5.
  if (point != std::string::npos && (exponent == std::string::npos || exponent >= point)) split = point;
  else if (exponent != std::string::npos) split = exponent;
  // The head is shorter than the text, so the recursion ends, and the tail is kept as it is:
  // "1,234.5" becomes "1234" + ".5".
  if (split != std::string::npos) return NormalizeNumberText(text.substr(0, split)) + text.substr(split);
  const std::string& thousands =
      DisplayLocale().thousandsSeparator.empty() ? std::string(",") : DisplayLocale().thousandsSeparator;
  // Runs from right to left so that an erase does not move the positions still to visit:
  // "1,234,567" loses index 5, then index 1. The signed index skips the loop for texts under five
  // characters, and i > 0 keeps a leading separator.
  for (long i = static_cast<long>(text.size()) - 4; i > 0; i -= 4)
    if (text.compare(static_cast<std::size_t>(i), thousands.size(), thousands) == 0)
      text.erase(static_cast<std::size_t>(i), thousands.size());
  return text;
}

// Checks the form in one pass. An empty text or a lone sign passes here; ParseDoubleText turns
// those down because it finds no digits.
bool IsNumberText(const std::string& input) {
  const std::string text = NormalizeNumberText(input);
  const std::string decimal = DecimalSeparator();
  bool decimalSeen = false, exponentSeen = false, signAllowed = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      signAllowed = false;
    } else if (c == 'e' || c == 'E') {
      // signAllowed still being true means that nothing came before the letter, so "e5" fails
      // here.
      if (exponentSeen || signAllowed) return false;
      exponentSeen = signAllowed = true;
    } else if (c == '+' || c == '-') {
      if (!signAllowed) return false;
      signAllowed = false;
    } else if (text.compare(i, decimal.size(), decimal) == 0) {
      if (decimalSeen) return false;
      decimalSeen = true;
      signAllowed = false;
      // The loop adds one more, so a separator of several bytes is stepped over whole.
      i += decimal.size() - 1;
    } else {
      return false;
    }
  }
  return true;
}

std::string ReplaceDecimalSeparator(const std::string& input) {
  std::string text = NormalizeNumberText(input);
  const std::string decimal = DecimalSeparator();
  const std::size_t at = text.find(decimal);
  if (text.empty() || at == std::string::npos) return text;
  return text.substr(0, at) + "." + text.substr(at + decimal.size());
}

std::optional<double> TextToDouble(const std::string& text) {
  if (text.empty() || !IsNumberText(text)) return std::nullopt;
  return ParseDoubleText(ReplaceDecimalSeparator(text));
}

std::optional<double> ParseDoubleText(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at == text.size()) return std::nullopt;
  // Only decimal numbers: no hexadecimal floating point, no "inf" or "nan" words.
  const char first = text[at];
  if (!std::isdigit(static_cast<unsigned char>(first)) && first != '+' && first != '-' && first != '.')
    return std::nullopt;
  // The test of the first character would let "+inf" and "0x10" through, so letters after it are
  // checked too.
  for (std::size_t i = at; i < text.size(); ++i) {
    const bool letter = std::isalpha(static_cast<unsigned char>(text[i])) != 0;
    if (letter && text[i] != 'e' && text[i] != 'E') return std::nullopt;
  }
  const char* begin = text.c_str() + at;
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it on success, so an old ERANGE would spoil a
  // good number. "1e400" ends as no value.
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE) return std::nullopt;
  if (!OnlyBlanksFrom(text, static_cast<std::size_t>(end - text.c_str()))) return std::nullopt;
  return value;
}

namespace {

std::optional<std::int64_t> ParseWholeText(const std::string& text, bool hexadecimalAllowed) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  // The prefix is looked for after the sign, so "-0x10" gives -16. Where it is not allowed,
  // reading stops at the x and the text fails.
  if (hexadecimalAllowed && at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; at < text.size(); ++at, ++digits) {
    const char c = text[at];
    int digit;
    if (std::isdigit(static_cast<unsigned char>(c))) digit = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) digit = std::tolower(c) - 'a' + 10;
    else break;
    value = value * base + digit;
    // Checked after each digit, so the next value * 16 + 15 stays far below the 64-bit limit
    // however long the text is.
    if (value > (std::int64_t(1) << 40)) return std::nullopt;
  }
  // The digit count refuses an empty text, a lone sign and a bare "0x", which would otherwise read
  // as 0.
  if (digits == 0 || !OnlyBlanksFrom(text, at)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<std::int64_t> ParseIntegerText(const std::string& text) { return ParseWholeText(text, true); }

std::optional<std::int64_t> ParseDecimalIntegerText(const std::string& text) { return ParseWholeText(text, false); }

bool IsValidDateText(const std::string& text) {
  for (const char separator : {'.', '/', '-'}) {
    const std::size_t first = text.find(separator);
    if (first == std::string::npos) continue;
    const std::size_t second = text.find(separator, first + 1);
    // A separator decides the format once it occurs twice. A third one lands in the last part and
    // fails the digit test.
    if (second == std::string::npos) continue;
    const std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                  text.substr(second + 1)};
    long numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      for (const char c : parts[i])
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      // Nine digits fit a 32-bit long, so atol cannot overflow.
      if (parts[i].size() > 9) return false;
      numbers[i] = parts[i].empty() ? 0 : std::atol(parts[i].c_str());
    }
    const long day = separator == '.' ? numbers[0] : numbers[1];
    const long month = separator == '.' ? numbers[1] : numbers[0];
    const long year = numbers[2];
    // The month must be checked before it indexes lengths. An empty part counts as 0 and fails
    // here as well.
    if (year < 1900 || year > 2155 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const long lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= lengths[month - 1];
  }
  return false;
}

}  // namespace qv::display
