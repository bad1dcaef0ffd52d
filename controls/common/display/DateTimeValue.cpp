/*
 * Converts date and time values between packed device numbers, separate fields and text. Month and
 * day count from 0, and the fraction counts 1/32 ms, so a second has 32000 of them. GetDayNumber
 * and SetFromDayNumber link calendar dates to a running day count; without a date the same fields
 * carry a plain number of days, and hasDate tells the two apart. Reading text goes from FromText
 * through ParseCombined to ParseDate and MatchMask, which fill the fields as they go, so the
 * fields count only when the result is true.
 */
#include "controls/common/display/DateTimeValue.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// The month must be 0 to 11, since it indexes the table unchecked; 1 is February.
std::int32_t MonthLength(std::int64_t year, std::int32_t month) {
  static const std::int32_t lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && CDateTimeValue::IsLeapYear(year) ? 29 : lengths[month];
}

// Rounds towards minus infinity, where plain division rounds towards 0: -1 by 1461 gives -1, not
// 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The number of days before the year begins. Year 0 starts at 0 and year 1 at 365 + 1 = 366,
// because year 0 counts as a leap year.
std::int64_t YearStart(std::int64_t year) {
  // Truncating division as the rule is written.
  return 365 * year + (year + 3) / 4 - (year - 1) / 100 + (year - 1) / 400;
}

// The width is a minimum: 5 at width 2 gives "05", but 2024 at width 2 stays "2024".
std::string Padded(std::int64_t value, std::size_t width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", static_cast<int>(width), static_cast<long long>(value));
  return buffer;
}

std::string Trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Works byte by byte and keeps the length, so an index into the result also fits the original
// text.
std::string Upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Demands the 64-bit type itself; a smaller integer is refused even if its value would fit.
std::optional<std::uint64_t> Unsigned64(const Variant& value) {
  if (value.VarType() != VT_I8) return std::nullopt;  // the VT_UI8 of the SDK travels as a LongLong
  return static_cast<std::uint64_t>(value.WholeValue());
}

}  // namespace

bool CDateTimeValue::IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// With year and month 0 the result is simply the day field, which is how values without a date
// carry their days.
std::int64_t CDateTimeValue::GetDayNumber() const {
  std::int64_t days = YearStart(year);
  for (std::int32_t m = 0; m < month && m < 12; ++m) days += MonthLength(year, m);
  return days + day;
}

// Estimates the year from the 1461 days of four years, then corrects it in both directions,
// because century years upset the estimate. For 400 the year is 1, starting at 366; of the
// remaining 34 days January takes 31, so month is 1 and day 3. A number outside the 32-bit range
// leaves the three fields at 0. Time fields and hasDate are not touched.
void CDateTimeValue::SetFromDayNumber(std::int64_t n) {
  year = month = day = 0;
  if (n < INT32_MIN || n > INT32_MAX) return;
  std::int64_t y = FloorDiv(4 * n, 1461);
  while (YearStart(y) > n) --y;
  while (n >= YearStart(y) + (IsLeapYear(y) ? 366 : 365)) ++y;
  std::int64_t rest = n - YearStart(y);
  std::int32_t m = 0;
  while (m < 11 && rest >= MonthLength(y, m)) rest -= MonthLength(y, m++);
  year = static_cast<std::int32_t>(y);
  month = m;
  day = static_cast<std::int32_t>(rest);
}

bool CDateTimeValue::Validate() {
  // The month is tested before MonthLength uses it as an index. The year has an upper limit but no
  // lower one here; FromText adds its own.
  if (year <= 999999 && month >= 0 && month <= 11 && day >= 0 && day < MonthLength(year, month)) return true;
  Clear();
  return false;
}

// Compares from the year down to the fraction, and the first difference decides. hasDate takes no
// part, so a date and a plain day count with equal fields compare as equal.
int CDateTimeValue::Compare(const CDateTimeValue& other) const {
  const std::int32_t mine[] = {year, month, day, hour, minute, second, fraction};
  const std::int32_t theirs[] = {other.year,   other.month,  other.day,     other.hour,
                                 other.minute, other.second, other.fraction};
  for (int i = 0; i < 7; ++i)
    if (mine[i] != theirs[i]) return mine[i] < theirs[i] ? -1 : 1;
  return 0;
}

bool CDateTimeValue::FromVariant(std::int32_t varType, const Variant& value) {
  Clear();
  // Splits milliseconds of a day: 3661500 gives 1 hour, 1 minute, 1 second and a fraction of 500 *
  // 32 = 16000. The hour is not wrapped at 24.
  auto timeOfDay = [this](std::uint64_t ms) {
    fraction = static_cast<std::int32_t>(ms % 1000) * 32;
    std::uint64_t seconds = ms / 1000;
    second = static_cast<std::int32_t>(seconds % 60);
    minute = static_cast<std::int32_t>((seconds / 60) % 60);
    hour = static_cast<std::int32_t>(seconds / 3600);
  };
  switch (varType) {
    case TYPE_DD_DATE: {
      const auto packed = TryValue([&] { return CLng(value); });
      if (!packed) return false;
      const auto v = static_cast<std::uint32_t>(*packed);
      // The bytes from the lowest up are year since 1900, month and day. 0x0F037C gives 124 + 1900
      // = 2024, month 2 and day 14, which is 15 March 2024.
      year = static_cast<std::int32_t>(v & 0xFF) + 1900;
      month = static_cast<std::int32_t>((v >> 8) & 0xFF) - 1;
      day = static_cast<std::int32_t>((v >> 16) & 0xFF) - 1;
      // A date that names no day is no value.
      if (!Validate()) return false;
      hasDate = true;
      return true;
    }
    case TYPE_DD_TIME:
    case TYPE_DD_DURATION: {
      const auto v = Unsigned64(value);
      if (!v) return false;
      // The low 16 bits hold a day count, the 28 bits above them the milliseconds of the day.
      const std::uint64_t count = *v & 0xFFFF;
      timeOfDay((*v >> 16) & 0xFFFFFFF);
      if (varType == TYPE_DD_TIME) {
        // A count of 0 means a time without a date; any other count is an offset from kDay1984.
        if (count != 0) {
          SetFromDayNumber(static_cast<std::int64_t>(count) + kDay1984);
          hasDate = true;
        }
      } else if (count != 0) {
        // The days are spread over year, month and day merely as storage, and GetDayNumber adds
        // them up again. hasDate is not set, so ToText prints a day count and no date.
        SetFromDayNumber(static_cast<std::int64_t>(count));
      }
      return true;
    }
    case TYPE_DD_DATETIME: {
      const auto v = Unsigned64(value);
      if (!v) return false;
      year = static_cast<std::int32_t>(*v & 0xFF) + 1900;
      month = static_cast<std::int32_t>((*v >> 8) & 0x3F) - 1;
      day = static_cast<std::int32_t>((*v >> 16) & 0x1F) - 1;
      hour = static_cast<std::int32_t>((*v >> 24) & 0x1F);
      minute = static_cast<std::int32_t>((*v >> 32) & 0x3F);
      // Seconds and milliseconds share one 16-bit field: 59999 gives second 59 and fraction 999 *
      // 32 = 31968.
      const std::uint64_t ms = (*v >> 40) & 0xFFFF;
      second = static_cast<std::int32_t>(ms / 1000);
      fraction = static_cast<std::int32_t>(ms % 1000) * 32;
      hasDate = true;
      const std::int32_t h = hour, mi = minute, s = second, f = fraction;
      if (!Validate()) return false;
      hour = h, minute = mi, second = s, fraction = f, hasDate = true;
      return true;
    }
    case TYPE_DD_TIMEVALUE: {
      if (value.VarType() != VT_I8) return false;
      const std::int64_t t = value.WholeValue();
      // Unsigned, so that the most negative value has a magnitude too.
      const std::uint64_t magnitude = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
      // 32000 counts make a second, so 115200000 counts are 3600 seconds, or one hour.
      fraction = static_cast<std::int32_t>(magnitude % 32000);
      const auto seconds = static_cast<std::int64_t>(magnitude / 32000);
      second = static_cast<std::int32_t>(seconds % 60);
      minute = static_cast<std::int32_t>((seconds / 60) % 60);
      hour = static_cast<std::int32_t>((seconds / 3600) % 24);
      const std::int64_t days = seconds / 86400;
      // Positive counts of 2^32 and more are dates counted from kDay1972; smaller ones are times
      // with a day count. The border lies at about 134217 seconds, which is 1 day, 13:16:57.
      if ((static_cast<std::uint64_t>(t) >> 32) != 0 && t > 0) {
        SetFromDayNumber(days + kDay1972);
        hasDate = true;
      } else {
        day = static_cast<std::int32_t>(days);
      }
      if (t < 0) fraction = -fraction, second = -second, minute = -minute, hour = -hour;
      return true;
    }
    default:
      return false;
  }
}

// Replaces each run of D, M or Y with the number, padded to the length of the run. "DD.MM.YYYY"
// with year 2024, month 2 and day 14 gives "15.03.2024". "YY" still writes all four digits.
std::string CDateTimeValue::DateText(const std::string& pattern) const {
  // Upper case serves the matching; literal text is copied from the pattern itself and keeps its
  // case.
  const std::string upper = Upper(pattern);
  std::string out;
  for (std::size_t i = 0; i < upper.size();) {
    const char c = upper[i];
    std::size_t run = 1;
    while (i + run < upper.size() && upper[i + run] == c) ++run;
    if (c == 'D') out += Padded(day + 1, run);
    else if (c == 'M') out += Padded(month + 1, run);
    else if (c == 'Y') out += Padded(year, run);
    else out.append(pattern, i, run);
    i += run;
  }
  return out;
}

// Case matters for the hour alone: H runs from 0 to 23, h is the 12-hour clock. M and m both mean
// minutes here, not months.
std::string CDateTimeValue::TimeText(const std::string& pattern, const std::string& am, const std::string& pm) const {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'H':
        out += Padded(hour, run);
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        out += Padded(hour % 12 == 0 ? 12 : hour % 12, run);
        break;
      case 'M':
      case 'm':
        out += Padded(minute, run);
        break;
      case 'S':
      case 's':
        out += Padded(second, run);
        break;
      case 'T':
      case 't':
        // The run length plays no part: "t" and "tt" both write one whole designator.
        out += hour > 11 ? pm : am;
        break;
      default:
        out.append(pattern, i, run);
    }
    i += run;
  }
  return out;
}

std::string CDateTimeValue::ToText(std::int32_t varType, const std::string& datePattern, const std::string& timePattern,
                                   const std::string& am, const std::string& pm) const {
  if (varType == TYPE_DD_DATE) return DateText(datePattern);
  const std::string time = TimeText(timePattern, am, pm);
  // With a date the text ends at the time pattern; milliseconds appear just for values without
  // one.
  if (hasDate) return DateText(datePattern) + " " + time;
  char milliseconds[16] = "";
  if (fraction != 0) {
    // Rounds to the nearest millisecond: 16000 gives 500. The cap matters near the end of a
    // second: 31990 would round to 1000, which needs a fourth digit and a carry into the seconds.
    const int ms = std::min((fraction + 16) / 32, 999);
    std::snprintf(milliseconds, sizeof milliseconds, ".%03d", ms);
  }
  const std::int64_t days = GetDayNumber();
  // Days stand in front with a point, as in "400.05:00:00", the form that ParseCombined reads back
  // through its "D." masks. Zero days are left out.
  if (days > 0) return std::to_string(days) + "." + time + milliseconds;
  return time + milliseconds;
}

// Walks pattern and text side by side; the pattern gives the order of the parts, not their number
// of digits. "15.3.2024" fits "DD.MM.YYYY" and gives day 14, month 2, year 2024. A short year is
// taken as written: 24 stays the year 24.
bool CDateTimeValue::ParseDate(const std::string& input, const std::string& patternInput) {
  const std::string text = Trim(input);
  const std::string pattern = Upper(Trim(patternInput));
  bool gotYear = false, gotMonth = false, gotDay = false;
  std::size_t p = 0, t = 0;
  while (p < pattern.size() && t < text.size()) {
    const char c = pattern[p];
    if (c == 'Y' || c == 'M' || c == 'D') {
      int number = 0, used = 0;
      if (std::sscanf(text.c_str() + t, "%d%n", &number, &used) != 1) return false;
      (c == 'Y' ? year : c == 'M' ? month : day) = c == 'Y' ? number : number - 1;
      (c == 'Y' ? gotYear : c == 'M' ? gotMonth : gotDay) = true;
      while (p < pattern.size() && pattern[p] == c) ++p;
      // Steps over the first character unseen, since sscanf also accepts a sign there; the loop
      // then skips the digits.
      ++t;
      while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
    } else {
      if (text[t] != c) return false;
      ++p, ++t;
    }
  }
  // The text must be used up and each part read. The pattern may have a tail left over, such as a
  // closing point. Validate runs last, when all three fields are set.
  return t == text.size() && gotYear && gotMonth && gotDay && Validate();
}

// Matches the whole text against an upper-case mask, where a run of D, H, M, S or F takes any
// number of digits, but at least one. Fields are written during the match, so a failed try leaves
// them half filled and the caller must reset them.
bool CDateTimeValue::MatchMask(const std::string& mask, const std::string& text) {
  if (mask.empty() || text.empty()) return false;
  std::size_t m = 0, t = 0;
  std::int64_t dayCount = 0;
  bool hasDays = false;
  while (m < mask.size()) {
    const char c = mask[m];
    // Blanks are loose: a run in the mask matches any number of blanks in the text, none included.
    if (c == ' ') {
      while (m < mask.size() && mask[m] == ' ') ++m;
      while (t < text.size() && text[t] == ' ') ++t;
      continue;
    }
    if (c == 'D' || c == 'F' || c == 'H' || c == 'M' || c == 'S') {
      while (m < mask.size() && mask[m] == c) ++m;
      const std::size_t start = t;
      while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
      if (t == start) return false;
      const std::string digits = text.substr(start, t - start);
      if (c == 'F') {
        // Read as a decimal fraction in microseconds: "5" is filled up to 500000, which makes
        // 16000 counts. Digits after the sixth are dropped.
        std::string micro = digits.substr(0, 6);
        micro.append(6 - micro.size(), '0');
        const std::int64_t us = std::stoll(micro);
        fraction = static_cast<std::int32_t>((us * 32000 + 999999) / 1000000);
        continue;
      }
      // Nine digits always fit into 32 bits, so the cast below cannot overflow.
      if (digits.size() > 9) return false;
      const std::int64_t number = std::stoll(digits);
      if (c == 'D') dayCount = number, hasDays = true;
      else (c == 'H' ? hour : c == 'M' ? minute : second) = static_cast<std::int32_t>(number);
      continue;
    }
    if (t >= text.size() || text[t] != c) return false;
    ++m, ++t;
  }
  if (t != text.size()) return false;
  // Added to the date fields already present; starting from zero fields this is the day count
  // itself.
  if (hasDays) SetFromDayNumber(GetDayNumber() + dayCount);
  return true;
}

// Sorts the blank-separated pieces into date, time and designator by their content, so their order
// is free. The date is read first, then the time is tried against several masks built from the
// time pattern.
bool CDateTimeValue::ParseCombined(const std::string& input, const std::string& datePattern,
                                   const std::string& timePattern, const std::string& timeSeparator,
                                   const std::string& am, const std::string& pm) {
  Clear();
  const std::string text = Trim(input);
  // A dash anywhere is refused, so no negative time gets through.
  if (text.find('-') != std::string::npos) return false;
  // An empty separator is found in every piece, which would make each one a time.
  auto hasSeparator = [&](const std::string& piece) { return piece.find(timeSeparator) != std::string::npos; };
  auto hasDesignator = [&](const std::string& piece) {
    return (!am.empty() && piece.find(am) != std::string::npos) || (!pm.empty() && piece.find(pm) != std::string::npos);
  };
  std::string datePart, timePart;
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = text.find(' ', at);
    std::string piece = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    // Empty pieces are dropped, so several blanks in a row separate like one.
    if (!piece.empty()) pieces.push_back(piece);
    if (blank == std::string::npos) break;
    at = blank + 1;
  }
  if (pieces.size() == 1) {
    if (hasSeparator(pieces[0])) timePart = pieces[0];
    else if (hasDesignator(pieces[0])) return false;
    else datePart = pieces[0];
  } else if (pieces.size() == 2) {
    // The piece with the separator is the time; the other is its designator or a date.
    const int time = hasSeparator(pieces[0]) ? 0 : hasSeparator(pieces[1]) ? 1 : -1;
    if (time < 0) return false;
    timePart = pieces[time];
    const std::string& other = pieces[1 - time];
    if (hasDesignator(other)) timePart += " " + other;
    else datePart = other;
  } else if (pieces.size() == 3) {
    // One piece of each kind is needed. Two of the same kind leave another index at -1, and the
    // text is refused.
    int date = -1, time = -1, designator = -1;
    for (int i = 0; i < 3; ++i) {
      if (hasSeparator(pieces[i])) time = i;
      else if (hasDesignator(pieces[i])) designator = i;
      else date = i;
    }
    if (date < 0 || time < 0 || designator < 0) return false;
    datePart = pieces[date];
    timePart = pieces[time] + " " + pieces[designator];
  } else {
    return false;
  }
  if (!datePart.empty()) {
    if (!ParseDate(datePart, datePattern)) return false;
    hasDate = true;
  }
  // A date alone is complete; its time fields keep the values Clear left.
  if (timePart.empty()) return true;
  std::string mask = Upper(timePattern);
  const bool patternHasDesignator = mask.find('T') != std::string::npos;
  int clock = 0;  // 1 AM, 2 PM
  // Text and pattern must agree: a designator is required if the pattern has one and refused if it
  // has none.
  if (patternHasDesignator != hasDesignator(timePart)) return false;
  if (patternHasDesignator) {
    std::string stripped;
    for (const char c : mask)
      if (c != 'T') stripped += c;
    // "HH:MM:SS TT" becomes "HH:MM:SS"; the designator is likewise cut from the text, so MatchMask
    // sees digits and separators.
    mask = Trim(stripped);
    std::size_t at = am.empty() ? std::string::npos : timePart.find(am);
    if (at != std::string::npos) {
      clock = 1;
      timePart.erase(at, am.size());
    } else {
      // Certain to be found: the check above saw one of the two designators, and it was not the
      // first.
      at = timePart.find(pm);
      clock = 2;
      timePart.erase(at, pm.size());
    }
    timePart = Trim(timePart);
  }
  // Masks in their order; each try starts from the date read so far.
  const CDateTimeValue dateOnly = *this;
  std::vector<std::string> masks;
  // A leading day count is allowed only without a date. For "2.10:30:00" and the mask "HH:MM:SS"
  // the first candidate fails for lack of a fraction, and the second gives 2 days and 10:30.
  if (datePart.empty()) masks = {"D." + mask + ".F", "D." + mask};
  masks.push_back(mask + ".F");
  masks.push_back(mask);
  bool matched = false;
  for (const auto& candidate : masks) {
    *this = dateOnly;
    if (MatchMask(candidate, timePart)) {
      matched = true;
      break;
    }
  }
  if (!matched) return false;
  // 3 PM becomes 15 and 12 PM stays 12, while 12 AM becomes 0.
  if (clock == 2 && hour < 12) hour += 12;
  if (clock == 1 && hour == 12) hour = 0;
  // MatchMask accepts numbers of up to nine digits, so the ranges are checked here, after the
  // change to the 24-hour clock.
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && fraction >= 0 &&
         fraction <= 31999;
}

// Parses by type and then checks that the result fits the number format of that type. A range
// failure can leave the fields filled, so the result must be looked at before the value is used.
bool CDateTimeValue::FromText(std::int32_t varType, const std::string& text, const std::string& datePattern,
                              const std::string& timePattern, const std::string& timeSeparator, const std::string& am,
                              const std::string& pm) {
  Clear();
  switch (varType) {
    case TYPE_DD_DATE:
      if (!ParseDate(text, datePattern)) return false;
      hasDate = true;
      // The packed year is one byte above 1900, which reaches from 1900 to 1900 + 255 = 2155.
      return year >= 1900 && year <= 2155;
    case TYPE_DD_DATETIME:
      return ParseCombined(text, datePattern, timePattern, timeSeparator, am, pm) && hasDate && year >= 1900 &&
             year <= 2155;
    case TYPE_DD_TIME: {
      if (!ParseCombined(text, datePattern, timePattern, timeSeparator, am, pm) || hour > 23) return false;
      const std::int64_t days = GetDayNumber();
      // Either no days at all, or a date within the 16-bit count from kDay1984. A small day count
      // such as "5." in front of the time is refused.
      return days == 0 || (days >= kDay1984 && days <= kDay1984 + 65535);
    }
    case TYPE_DD_TIMEVALUE: {
      if (!ParseCombined(text, datePattern, timePattern, timeSeparator, am, pm)) return false;
      const std::int64_t days = GetDayNumber();
      // Same idea as for TYPE_DD_TIME, but without an upper limit at this point.
      return days == 0 || days >= kDay1972;
    }
    case TYPE_DD_DURATION: {
      if (!ParseCombined(text, datePattern, timePattern, timeSeparator, am, pm) || hour > 23) return false;
      const std::int64_t days = GetDayNumber();
      // The count has 16 bits. A calendar date fails here as well: a day in 2024 has a number
      // above 739000.
      return days >= 0 && days <= 65535;
    }
    default:
      return false;
  }
}

}  // namespace qv::display
