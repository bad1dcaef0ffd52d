#pragma once
// CDateTimeValue: the DD date and time types as the display controls decode, print, parse and
// compare them. Fields: full year, month 0-11, day 0-30, hour, minute, second, fraction of the
// second in 1/32 ms (0-31999), and whether the value carries a calendar date.

#include <cstdint>
#include <string>

#include "platform/automation/Variant.h"

namespace qv::display {

class CDateTimeValue {
public:
  // Decodes the packed VARIANT of a DD date or time type; false for another type, another VARIANT
  // kind, or a date that names no day (the value is then cleared).
  bool FromVariant(std::int32_t varType, const Variant& value);
  std::string ToText(std::int32_t varType, const std::string& datePattern, const std::string& timePattern,
                     const std::string& am, const std::string& pm) const;
  bool FromText(std::int32_t varType, const std::string& text, const std::string& datePattern,
                const std::string& timePattern, const std::string& timeSeparator, const std::string& am,
                const std::string& pm);
  // -1, 0 or 1 by year, month, day, hour, minute, second, fraction.
  int Compare(const CDateTimeValue& other) const;

  // Days since 1 January of year 0 (proleptic Gregorian, that day 0).
  std::int64_t GetDayNumber() const;
  void SetFromDayNumber(std::int64_t dayNumber);
  static bool IsLeapYear(std::int64_t year);
  // Year up to 999999, month and day within the calendar; clears the value when not.
  bool Validate();
  void Clear() { *this = CDateTimeValue(); }

  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t fraction = 0;
  bool hasDate = false;

private:
  bool ParseDate(const std::string& text, const std::string& pattern);
  bool ParseCombined(const std::string& text, const std::string& datePattern, const std::string& timePattern,
                     const std::string& timeSeparator, const std::string& am, const std::string& pm);
  bool MatchMask(const std::string& mask, const std::string& text);
  std::string DateText(const std::string& pattern) const;
  std::string TimeText(const std::string& pattern, const std::string& am, const std::string& pm) const;
};

// Day numbers of 1 January 1984 and 1 January 1972, the bases of the DD time types.
inline constexpr std::int64_t kDay1984 = 724641;
inline constexpr std::int64_t kDay1972 = 720258;

}  // namespace qv::display
