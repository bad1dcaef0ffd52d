#pragma once
// The locale texts of the display controls: decimal and thousands separators, date and time
// patterns and separators, the AM and PM texts. One set per process, read once from the user's
// locale.

#include <string>

class QLocale;

namespace qv::display {

// The locale texts of the display controls, with the built-in ones a locale may lack. The date
// pattern prints and reads "d", "M" and "y" runs; the time format "H" (24 hours), "h" (12 hours),
// "m", "s" and "t" (the AM or PM text).
struct LocaleTexts {
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
  std::string shortDate = "mm/dd/yyyy";
  // "HH", not a 12-hour "hh" without an AM or PM text, which would show 13:05 as 01:05.
  std::string timeFormat = "HH:mm:ss";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string am = "AM";
  std::string pm = "PM";

  bool operator==(const LocaleTexts&) const = default;
};
// The texts of a locale, each built-in text standing where the locale gives none; the C locale
// (no user locale set) gives them all.
LocaleTexts LocaleTextsOf(const QLocale& locale);
// The texts of the process, read from the user's locale (QLocale::system()) at the first call.
LocaleTexts& DisplayLocale();

}  // namespace qv::display
