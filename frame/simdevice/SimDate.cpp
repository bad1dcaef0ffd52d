/*
 * Checks a date against the Gregorian calendar, so that year 0 (1900) has no February 29 while
 * year 100 (2000) has one.
 */
#include "frame/simdevice/SimDate.h"

namespace qv {

bool IsValidSimDate(unsigned day, unsigned month, unsigned yearSince1900) {
  static constexpr unsigned kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come first, as month - 1 indexes the table.
  if (month < 1 || month > 12 || day < 1) return false;
  if (month == 2) {
    const unsigned year = yearSince1900 + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (leap ? 29u : 28u);
  }
  return day <= kDays[month - 1];
}

}  // namespace qv
