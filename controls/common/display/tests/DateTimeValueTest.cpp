/*
 * Tests how date and time values are unpacked from variants, printed, parsed and turned into day
 * numbers. Most printing checks go through Shown, which decodes a variant and formats it, so a
 * failure there can come from either half. Parsing is checked through the result of FromText and
 * the fields it fills. In those fields month and day count from 0.
 */
#include "controls/common/display/DateTimeValue.h"

#include <gtest/gtest.h>

#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::display {
namespace {

using namespace qv::layout;

std::string Shown(std::int32_t varType, const Variant& value, const char* time = "HH:mm:ss",
                  const char* date = "dd.MM.yyyy") {
  CDateTimeValue v;
  EXPECT_TRUE(v.FromVariant(varType, value));
  return v.ToText(varType, date, time, "AM", "PM");
}

Variant Packed(std::uint64_t value) { return Variant(static_cast<std::int64_t>(value)); }

TEST(DateTimeValueTest, DayNumbersOfTheBases) {
  // Month and day are left at 0, which is 1 January of the year set below.
  CDateTimeValue v;
  v.year = 1984;
  EXPECT_EQ(v.GetDayNumber(), kDay1984);
  v.year = 1972;
  EXPECT_EQ(v.GetDayNumber(), kDay1972);
  // 1 March of a common year is March, day 0.
  v.year = 2003, v.month = 2, v.day = 0;
  const auto march = v.GetDayNumber();
  CDateTimeValue back;
  back.SetFromDayNumber(march);
  EXPECT_EQ(back.year, 2003);
  EXPECT_EQ(back.month, 2);
  EXPECT_EQ(back.day, 0);
  // Converts each number to a date and back; 365 and 366 sit around the end of a first year.
  for (const std::int64_t n : {0LL, 1LL, 365LL, 366LL, 730000LL, 738000LL}) {
    CDateTimeValue round;
    round.SetFromDayNumber(n);
    EXPECT_EQ(round.GetDayNumber(), n) << n;
  }
}

TEST(DateTimeValueTest, DecodesAndPrintsTheDdTypes) {
  // Day 29, month 2 and 100 years after 1900 are packed into one integer.
  EXPECT_EQ(Shown(TYPE_DD_DATE, Variant(std::int32_t(29 << 16 | 2 << 8 | 100))), "29.02.2000");
  // The upper bits hold milliseconds since midnight: 45296789 is 12:34:56.789. The low 16 bits
  // hold the days, here 0, so no date is printed.
  EXPECT_EQ(Shown(TYPE_DD_TIME, Packed(std::uint64_t(45296789) << 16)), "12:34:56.789");
  // 31 days after 1 January 1984 is 1 February, and with a date the milliseconds are not printed.
  EXPECT_EQ(Shown(TYPE_DD_TIME, Packed(std::uint64_t(45296789) << 16 | 31)), "01.02.1984 12:34:56");
  // 2880000000 / 32000 is 90000 seconds, or one day and one hour.
  EXPECT_EQ(Shown(TYPE_DD_TIMEVALUE, Variant(std::int64_t(2880000000))), "1.01:00:00");
  EXPECT_EQ(Shown(TYPE_DD_DURATION, Packed(3)), "3.00:00:00");
  EXPECT_EQ(Shown(TYPE_DD_TIME, Packed(std::uint64_t(300000) << 16), "h:mm:ss tt"), "12:05:00 AM");
  EXPECT_EQ(Shown(TYPE_DD_TIME, Packed(std::uint64_t(47100000) << 16), "h:mm:ss tt"), "1:05:00 PM");
  // DATETIME: 2003-02-01 12:30:15.5
  const std::uint64_t dt =
      103 | (2 << 8) | (1 << 16) | (std::uint64_t(12) << 24) | (std::uint64_t(30) << 32) | (std::uint64_t(15500) << 40);
  EXPECT_EQ(Shown(TYPE_DD_DATETIME, Packed(dt)), "01.02.2003 12:30:15");
}

TEST(DateTimeValueTest, AnInvalidDateOrAWrongKindIsNoValue) {
  CDateTimeValue v;
  // The year byte 101 means 2001, which has no 29 February.
  EXPECT_FALSE(v.FromVariant(TYPE_DD_DATE, Variant(std::int32_t(29 << 16 | 2 << 8 | 101))));
  EXPECT_EQ(v.year, 0);
  // The type is right but the variant is a 32-bit integer, where the packed time needs 64 bits.
  EXPECT_FALSE(v.FromVariant(TYPE_DD_TIME, Variant(std::int32_t(5))));
  EXPECT_FALSE(v.FromVariant(TYPE_DD_FLOAT, Variant(1.0)));
}

TEST(DateTimeValueTest, ParsesEnteredTexts) {
  // The hour is compared for accepted texts alone, so its value in a refused case has no effect.
  struct Case {
    std::int32_t varType;
    const char* text;
    const char* timePattern;
    bool ok;
    std::int32_t hour;
  } cases[] = {
      {TYPE_DD_TIME, "12:05:00 AM", "h:mm:ss tt", true, 0},
      {TYPE_DD_TIME, "1:05:00 PM", "h:mm:ss tt", true, 13},
      {TYPE_DD_TIME, "1:05:00", "h:mm:ss tt", false, 0},
      {TYPE_DD_TIME, "1:05:00 PM", "HH:mm:ss", false, 0},
      {TYPE_DD_DURATION, "3.12:30:00.5", "HH:mm:ss", true, 12},
      {TYPE_DD_DURATION, "-1:00:00", "HH:mm:ss", false, 0},
      {TYPE_DD_DATETIME, "12:30:00 01.02.2003", "HH:mm:ss", true, 12},
      {TYPE_DD_DATETIME, "01.02.2003 12:30:00", "HH:mm:ss", true, 12},
      {TYPE_DD_DATETIME, "12:30:00", "HH:mm:ss", false, 12},
      {TYPE_DD_TIME, "24:00:00", "HH:mm:ss", false, 0},
  };
  for (const auto& c : cases) {
    CDateTimeValue v;
    EXPECT_EQ(v.FromText(c.varType, c.text, "dd.MM.yyyy", c.timePattern, ":", "AM", "PM"), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v.hour, c.hour) << c.text;
    }
  }
  CDateTimeValue duration;
  ASSERT_TRUE(duration.FromText(TYPE_DD_DURATION, "3.12:30:00.5", "dd.MM.yyyy", "HH:mm:ss", ":", "AM", "PM"));
  EXPECT_EQ(duration.GetDayNumber(), 3);
  // Half a second is 16000 of the 32000 units in a second.
  EXPECT_EQ(duration.fraction, 16000);
  CDateTimeValue stamp;
  ASSERT_TRUE(stamp.FromText(TYPE_DD_DATETIME, "01.02.2003 12:30:00", "dd.MM.yyyy", "HH:mm:ss", ":", "AM", "PM"));
  EXPECT_EQ(stamp.year, 2003);
  EXPECT_EQ(stamp.month, 1);
  EXPECT_EQ(stamp.day, 0);
  // April has 30 days, 1900 was no leap year, and 1899 lies before the first year allowed.
  for (const char* date : {"31.04.2003", "29.02.1900", "01.01.1899"}) {
    CDateTimeValue v;
    EXPECT_FALSE(v.FromText(TYPE_DD_DATE, date, "dd.MM.yyyy", "HH:mm:ss", ":", "AM", "PM")) << date;
  }
}

}  // namespace
}  // namespace qv::display
