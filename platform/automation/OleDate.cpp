/*
 * Converts between calendar parts and OLE dates by way of a linear day count, on which days and
 * times can simply be added. Dates are built by SerialDay and TotalDaysOfTime, range-checked on
 * the linear scale and only then turned into the OLE form; SplitOleDate goes the opposite way, and
 * the accessors and formatters rest on it. The replaceable clock source is the shared state here,
 * guarded by one mutex.
 */
#include "platform/automation/OleDate.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

constexpr std::int64_t kOleDayOfUnixEpoch = 25569;  // 1970-01-01
constexpr double kSecondsPerDay = 86400.0;

// C++ division truncates toward zero, which would put negative counts in the wrong period: -1 / 12
// is 0, but FloorDiv gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12, day counted from 1 and
// allowed beyond the month).
std::int64_t DaysFromCivil(std::int64_t year, int month, std::int64_t day) {
  // Years are counted from March, so the leap day falls at the very end and shifts no later month.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;  // March = 0
  // The month term gives the days before the shifted month: 0 for March, 31 for April, 61 for May.
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years always have 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil, through the same March-based 400-year periods.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  // The corrections take out leap days before dividing. Day 1460 is a 29 February: 1459 / 365
  // keeps it in year 3, where 1460 / 365 would start year 4.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The open upper bound admits every time of the last day. A NaN fails both comparisons and so
// counts as out of range.
bool LinearInRange(double linear) { return linear >= kMinOleDate && linear < kMaxOleDate + 1.0; }

double CheckedOleDate(double linear, const char* source) {
  // Written as a negation so that a NaN raises the error too. The test must precede the
  // conversion, because OLE values before day 0 do not rise steadily with time.
  if (!(linear >= kMinOleDate && linear < kMaxOleDate + 1.0)) {
    RaiseVbError(VbErrorCode::InvalidProcedureCall, source);
  }
  return LinearToOleDate(linear);
}

// Linear day of a date with carry-over. Months are carried into the year first, then days are
// added to the first of that month: month 3, day 0 of 2024 is 2024-02-29.
std::int64_t SerialDay(int year, int month, int day) {
  std::int64_t y = year;
  // The two-digit window applies before months carry: year 0, month 0 becomes December 1999.
  if (y >= 0 && y <= 29) {
    y += 2000;
  } else if (y >= 30 && y <= 99) {
    y += 1900;
  }
  // Widened to 64 bits before the arithmetic, so extreme int arguments cannot overflow it.
  const std::int64_t months = y * 12 + (static_cast<std::int64_t>(month) - 1);
  const std::int64_t normalizedYear = FloorDiv(months, 12);
  const int normalizedMonth = static_cast<int>(months - normalizedYear * 12) + 1;
  return DaysFromCivil(normalizedYear, normalizedMonth, 1) + kOleDayOfUnixEpoch +
         (static_cast<std::int64_t>(day) - 1);
}

double TotalDaysOfTime(int hour, int minute, int second) {
  const std::int64_t seconds =
      static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  return static_cast<double>(seconds) / kSecondsPerDay;
}

// A function-local static is created on first use, so it is ready even when called during static
// initialization.
std::mutex& SourceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Access the returned reference only while holding SourceMutex.
NowSource& CurrentSource() {
  static NowSource source;
  return source;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

double OleDateToLinear(double date) {
  if (date >= 0) return date;
  const double whole = std::ceil(date);
  // For -1.25, whole is -1 and the time of day 0.25, giving -0.75. Values between -1 and 0 have
  // whole 0 and land on 1899-12-30, as their positive counterparts do.
  return whole + (whole - date);
}

double LinearToOleDate(double linear) {
  if (linear >= 0) return linear;
  const double whole = std::floor(linear);
  const double timeOfDay = linear - whole;
  // The reverse: -0.75 has floor -1 and time of day 0.25, giving -1.25.
  return whole - timeOfDay;
}

double DateSerial(int year, int month, int day) {
  return CheckedOleDate(static_cast<double>(SerialDay(year, month, day)), "DateSerial");
}

double TimeSerial(int hour, int minute, int second) {
  return CheckedOleDate(TotalDaysOfTime(hour, minute, second), "TimeSerial");
}

double MakeOleDate(int year, int month, int day, int hour, int minute, int second) {
  // Day and time must be added on the linear scale; added to an OLE value before day 0, the time
  // would run backwards.
  const double linear =
      static_cast<double>(SerialDay(year, month, day)) + TotalDaysOfTime(hour, minute, second);
  return CheckedOleDate(linear, "DateSerial");
}

DateParts SplitOleDate(double date) {
  const double linear = OleDateToLinear(date);
  if (!LinearInRange(linear)) RaiseVbError(VbErrorCode::Overflow, "Date");
  double whole = std::floor(linear);
  // Day fractions are mostly inexact in binary, so truncating could show a time one second early.
  auto seconds = static_cast<std::int64_t>(std::llround((linear - whole) * kSecondsPerDay));
  // A time within half a second of midnight rounds to 86400 seconds and becomes 00:00:00 of the
  // next day.
  if (seconds >= 86400) {
    whole += 1;
    seconds -= 86400;
  }
  // That carry can push the last moment of 9999-12-31 into year 10000, which the first range check
  // cannot catch.
  if (whole > kMaxOleDate) RaiseVbError(VbErrorCode::Overflow, "Date");
  DateParts parts;
  CivilFromDays(static_cast<std::int64_t>(whole) - kOleDayOfUnixEpoch, parts.year, parts.month,
                parts.day);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return parts;
}

// These accessors share the rounding of SplitOleDate, so a time rounding up to midnight already
// yields the next day.
int Year(double date) { return SplitOleDate(date).year; }
int Month(double date) { return SplitOleDate(date).month; }
int Day(double date) { return SplitOleDate(date).day; }
int Hour(double date) { return SplitOleDate(date).hour; }
int Minute(double date) { return SplitOleDate(date).minute; }
int Second(double date) { return SplitOleDate(date).second; }

int Weekday(double date, int firstDayOfWeek) {
  if (firstDayOfWeek < 1 || firstDayOfWeek > 7) {
    RaiseVbError(VbErrorCode::InvalidProcedureCall, "Weekday");
  }
  const DateParts p = SplitOleDate(date);
  const std::int64_t day = SerialDay(p.year, p.month, p.day);
  // Day 0 gives 6, Saturday, with Sunday as 0. The added 7 and second remainder keep the result
  // nonnegative for days before the epoch.
  const auto sundayBased = static_cast<int>(((day + 6) % 7 + 7) % 7);  // 1899-12-30: Saturday
  // With firstDayOfWeek 2, Monday gives 1 and Sunday (0 - 1 + 7) % 7 + 1 = 7.
  return (sundayBased - (firstDayOfWeek - 1) + 7) % 7 + 1;
}

double DateValueOf(double date) {
  const DateParts p = SplitOleDate(date);
  // Split years are at least 100, so the two-digit window of DateSerial cannot alter them.
  return DateSerial(p.year, p.month, p.day);
}

double TimeValueOf(double date) {
  const DateParts p = SplitOleDate(date);
  // The result is from 0 to below 1, also for negative dates: -1.25 gives 0.25.
  return TimeSerial(p.hour, p.minute, p.second);
}

std::string FormatIsoDate(double date) {
  const DateParts p = SplitOleDate(date);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
  return buffer;
}

std::string FormatIsoTime(double date) {
  const DateParts p = SplitOleDate(date);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", p.hour, p.minute, p.second);
  return buffer;
}

std::string FormatIsoDateTime(double date, char separator) {
  const DateParts p = SplitOleDate(date);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d%c%02d:%02d:%02d", p.year, p.month, p.day,
                separator, p.hour, p.minute, p.second);
  return buffer;
}

std::optional<double> ParseIsoDate(std::string_view text) {
  std::size_t pos = 0;
  // Reads exactly the given count of digits and advances pos only on success; signs and blanks are
  // refused.
  const auto number = [&](std::size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char c = text[pos + i];
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    pos += digits;
    return true;
  };
  const auto expect = [&](char c) {
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!number(4, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day)) {
    return std::nullopt;
  }
  if (pos < text.size()) {
    if (!(expect('T') || expect(' '))) return std::nullopt;
    if (!number(2, hour) || !expect(':') || !number(2, minute)) return std::nullopt;
    // Text ending after the minutes leaves second at 0.
    if (pos < text.size() && (!expect(':') || !number(2, second))) return std::nullopt;
    if (pos != text.size()) return std::nullopt;
  }
  // Checked before building, because MakeOleDate would carry 2023-02-30 over to 2 March instead of
  // refusing it.
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  return MakeOleDate(year, month, day, hour, minute, second);
}

void SetNowSource(NowSource source) {
  std::lock_guard lock(SourceMutex());
  CurrentSource() = std::move(source);
}

double OleDateFromTimePoint(std::chrono::system_clock::time_point time, bool localTime) {
  // floor also rounds times before 1970 down to the earlier second, where a plain duration_cast
  // would round them up toward zero.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
  const auto t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (localTime) {
    localtime_r(&t, &parts);
  } else {
    gmtime_r(&t, &parts);
  }
  // tm_year counts from 1900 and tm_mon from 0.
  return MakeOleDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                     parts.tm_min, parts.tm_sec);
}

double Now() {
  NowSource source;
  {
    // The source is copied under the lock and called after its release, so a source that calls
    // SetNowSource does not deadlock.
    std::lock_guard lock(SourceMutex());
    source = CurrentSource();
  }
  if (source) return source();
  return OleDateFromTimePoint(std::chrono::system_clock::now(), true);
}

double Today() { return DateValueOf(Now()); }

std::uint32_t HartDateFromYmd(int year, int month, int day) {
  // 2024-03-15 packs to 15 * 65536 + 3 * 256 + 124 = 983932. The fields are added, not masked, so
  // a year of 1899 borrows from the month.
  const std::int64_t packed = static_cast<std::int64_t>(day) * 65536 +
                              static_cast<std::int64_t>(month) * 256 + (year - 1900);
  return static_cast<std::uint32_t>(packed);
}

HartYmd YmdFromHartDate(std::uint32_t packed) {
  HartYmd ymd;
  ymd.day = static_cast<int>((packed >> 16) & 0xFF);
  ymd.month = static_cast<int>((packed >> 8) & 0xFF);
  ymd.year = 1900 + static_cast<int>(packed & 0xFF);
  return ymd;
}

double OleDateFromHartDate(std::uint32_t packed) {
  const HartYmd ymd = YmdFromHartDate(packed);
  // DateSerial would carry a month 13 into the next year, so impossible fields must be refused
  // first. A packed 0 has month 0 and day 0 and raises the error.
  if (!IsValidDate(ymd.year, ymd.month, ymd.day)) {
    RaiseVbError(VbErrorCode::InvalidProcedureCall, "HartDate");
  }
  return DateSerial(ymd.year, ymd.month, ymd.day);
}

std::uint32_t HartDateFromOleDate(double date) {
  const DateParts p = SplitOleDate(date);
  return HartDateFromYmd(p.year, p.month, p.day);
}

}  // namespace qv
