#pragma once
// OLE Automation dates: a double counting days since 1899-12-30 00:00, the fraction being the time
// of day. Before 1899-12-30 the whole part counts back and the fraction still counts forward
// within that day: -1.25 is 1899-12-29 06:00. Valid dates run from 100-01-01 to 9999-12-31.
// Also the HART date, packed as day * 65536 + month * 256 + (year - 1900).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

constexpr double kMinOleDate = -657434.0;  // 100-01-01
constexpr double kMaxOleDate = 2958465.0;  // 9999-12-31 (whole day; times of that day included)

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Calendar check without carry-over: year 100 to 9999, month 1 to 12, day within the month.
bool IsValidDate(int year, int month, int day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The date of year, month and day, as the runtime's DateSerial: years 0 to 29 are 2000 to 2029,
// 30 to 99 are 1930 to 1999; months and days outside their range carry over (month 0 is December
// of the year before, day 0 the last day of the month before, negative days count further back).
// A result outside 100-01-01 to 9999-12-31 raises run-time error 5.
double DateSerial(int year, int month, int day);

// The time of hours, minutes and seconds with carry-over; a negative total counts back from
// 1899-12-30 00:00 (TimeSerial(-1, 0, 0) is 1899-12-29 23:00).
double TimeSerial(int hour, int minute, int second);

// DateSerial(year, month, day) at TimeSerial(hour, minute, second).
double MakeOleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Days on a continuous scale (fraction = time of day also before 1899-12-30) and back.
double OleDateToLinear(double date);
double LinearToOleDate(double linearDays);

// The parts of a date, the time rounded to the nearest second. A NaN or a date outside the valid
// range raises run-time error 6 (overflow).
DateParts SplitOleDate(double date);

int Year(double date);
int Month(double date);
int Day(double date);
int Hour(double date);
int Minute(double date);
int Second(double date);
// 1 to 7; firstDayOfWeek 1 = Sunday (the default) ... 7 = Saturday.
int Weekday(double date, int firstDayOfWeek = 1);

// The whole day of a date (time of day dropped) and the time of day alone.
double DateValueOf(double date);
double TimeValueOf(double date);

// "yyyy-mm-dd"; "hh:mm:ss"; "yyyy-mm-dd" + separator + "hh:mm:ss".
std::string FormatIsoDate(double date);
std::string FormatIsoTime(double date);
std::string FormatIsoDateTime(double date, char separator = 'T');

// "yyyy-mm-dd", optionally followed by "T" or a blank and "hh:mm" or "hh:mm:ss". Nothing for any
// other text or an impossible date.
std::optional<double> ParseIsoDate(std::string_view text);

// The current local date and time (whole seconds) and today's date. The source can be replaced,
// for tests; an empty function restores the system clock.
using NowSource = std::function<double()>;
void SetNowSource(NowSource source);
double Now();
double Today();
double OleDateFromTimePoint(std::chrono::system_clock::time_point time, bool localTime = true);

// HART dates.
struct HartYmd {
  int year = 1900;
  int month = 1;
  int day = 1;
};
// day * 65536 + month * 256 + (year - 1900), without a range check.
std::uint32_t HartDateFromYmd(int year, int month, int day);
// day = bits 16 to 23, month = bits 8 to 15, year = 1900 + bits 0 to 7.
HartYmd YmdFromHartDate(std::uint32_t packed);
// The date of a packed HART date at 00:00; a combination that is no valid date raises run-time
// error 5.
double OleDateFromHartDate(std::uint32_t packed);
// The packed date of the day of an OLE date (years outside 1900 to 2155 are not checked).
std::uint32_t HartDateFromOleDate(double date);

}  // namespace qv
