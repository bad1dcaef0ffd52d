/*
 * Checks the date functions built on OLE dates, where a double counts days from 1899-12-30 and its
 * fraction holds the time of day. The tests cover building dates from parts, taking them apart,
 * reading and writing ISO texts, and converting to a linear scale, system clock times and packed
 * HART dates. Error cases go through VbNumberOf, which turns a raised ComError into its number.
 * One test replaces the global source of Now and has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/automation/OleDate.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// Returns 0 when f raises nothing. Exceptions of other types pass through and fail the test.
int VbNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ComError& e) {
    return e.VbNumber();
  }
  return 0;
}

// The fraction counts forward from midnight even when the day is negative: -1.25 is day -1 plus a
// quarter day, so 06:00 on 1899-12-29, and -0.5 is noon on day 0.
TEST(OleDateTest, DayNumbers) {
  EXPECT_EQ(FormatIsoDate(0), "1899-12-30");
  EXPECT_EQ(FormatIsoDate(2), "1900-01-01");
  EXPECT_EQ(FormatIsoDate(-1), "1899-12-29");
  EXPECT_EQ(FormatIsoDateTime(-1.25), "1899-12-29T06:00:00");
  EXPECT_EQ(FormatIsoDateTime(-0.5, ' '), "1899-12-30 12:00:00");
  EXPECT_EQ(FormatIsoDateTime(1.75), "1899-12-31T18:00:00");
  EXPECT_EQ(DateSerial(1900, 1, 1), 2);
  EXPECT_EQ(DateSerial(2008, 3, 15), 39522);
  EXPECT_EQ(DateSerial(100, 1, 1), kMinOleDate);
  EXPECT_EQ(DateSerial(9999, 12, 31), kMaxOleDate);
  EXPECT_EQ(DateSerial(1800, 1, 1), -36522);
  EXPECT_EQ(FormatIsoDate(-36522), "1800-01-01");
}

// Months and days outside their range move the date on or back. Day 400 of January 2024 passes the
// 366 days of that year and leaves 34, which is 3 February 2025. Years 0 to 29 mean 2000 to 2029
// and 30 to 99 mean 1930 to 1999, settled before the months carry, so month 13 of 99 is January
// 2000.
TEST(OleDateTest, DateSerialCarriesOver) {
  struct Case {
    int y, m, d;
    const char* expected;
  } cases[] = {
      {2024, 0, 1, "2023-12-01"},  {2024, 3, 0, "2024-02-29"},   {2023, 3, 0, "2023-02-28"},
      {2024, 13, 1, "2025-01-01"}, {2024, 1, -1, "2023-12-30"},  {2024, -1, 15, "2023-11-15"},
      {2024, 2, 30, "2024-03-01"}, {2024, 1, 400, "2025-02-03"}, {2024, 25, 1, "2026-01-01"},
      {29, 1, 1, "2029-01-01"},    {30, 1, 1, "1930-01-01"},     {99, 12, 31, "1999-12-31"},
      {0, 6, 1, "2000-06-01"},     {99, 13, 1, "2000-01-01"},    {100, 1, 1, "0100-01-01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatIsoDate(DateSerial(c.y, c.m, c.d)), c.expected)
        << c.y << "/" << c.m << "/" << c.d;
  }
  // The limits apply to the date after carrying: day 0 of January 100 falls into year 99 and is
  // refused.
  EXPECT_EQ(VbNumberOf([] { DateSerial(10000, 1, 1); }), 5);
  EXPECT_EQ(VbNumberOf([] { DateSerial(100, 1, 0); }), 5);
  EXPECT_EQ(VbNumberOf([] { DateSerial(-1, 1, 1); }), 5);
}

TEST(OleDateTest, TimeSerialAndCombinations) {
  // A negative total still follows the OLE rule for fractions. One hour before day 0 is day -1 at
  // 23:00, not the value -1/24.
  EXPECT_DOUBLE_EQ(TimeSerial(6, 0, 0), 0.25);
  EXPECT_EQ(FormatIsoDateTime(TimeSerial(25, 0, 0)), "1899-12-31T01:00:00");
  EXPECT_EQ(FormatIsoDateTime(TimeSerial(-1, 0, 0)), "1899-12-29T23:00:00");
  EXPECT_EQ(FormatIsoDateTime(TimeSerial(0, 90, -30)), "1899-12-30T01:29:30");
  EXPECT_EQ(FormatIsoDateTime(MakeOleDate(2024, 5, 17, 13, 45, 30)), "2024-05-17T13:45:30");
  EXPECT_EQ(FormatIsoDateTime(MakeOleDate(1899, 12, 29, 6, 0, 0)), "1899-12-29T06:00:00");
  EXPECT_DOUBLE_EQ(MakeOleDate(1899, 12, 29, 6, 0, 0), -1.25);
  EXPECT_DOUBLE_EQ(MakeOleDate(1899, 12, 30, 23, 59, 60), 1.0);
}

// On the linear scale the time always adds to the day, so differences are true durations: -1.25 is
// day -1 plus 0.25, hence -0.75. Whole days and dates from day 0 on are the same on both scales.
TEST(OleDateTest, LinearScale) {
  EXPECT_DOUBLE_EQ(OleDateToLinear(-1.25), -0.75);
  EXPECT_DOUBLE_EQ(LinearToOleDate(-0.75), -1.25);
  EXPECT_DOUBLE_EQ(OleDateToLinear(-2.0), -2.0);
  EXPECT_DOUBLE_EQ(LinearToOleDate(-2.0), -2.0);
  EXPECT_DOUBLE_EQ(OleDateToLinear(3.5), 3.5);
  for (double linear : {-1000.2, -1.5, -0.25, 0.0, 0.5, 45000.75}) {
    EXPECT_DOUBLE_EQ(OleDateToLinear(LinearToOleDate(linear)), linear);
  }
}

// Weekday counts from 1 for Sunday unless the second argument names another first day; with 2 for
// Monday, Friday is 5.
TEST(OleDateTest, Parts) {
  const double d = MakeOleDate(2024, 5, 17, 13, 45, 30);
  EXPECT_EQ(Year(d), 2024);
  EXPECT_EQ(Month(d), 5);
  EXPECT_EQ(Day(d), 17);
  EXPECT_EQ(Hour(d), 13);
  EXPECT_EQ(Minute(d), 45);
  EXPECT_EQ(Second(d), 30);
  EXPECT_EQ(Weekday(d), 6);  // Friday
  EXPECT_EQ(Weekday(d, 2), 5);
  EXPECT_EQ(Weekday(0), 7);  // 1899-12-30 was a Saturday
  EXPECT_EQ(Weekday(1), 1);
  EXPECT_EQ(Weekday(-1.25), 6);
  EXPECT_DOUBLE_EQ(DateValueOf(d), DateSerial(2024, 5, 17));
  EXPECT_DOUBLE_EQ(TimeValueOf(d), TimeSerial(13, 45, 30));
  EXPECT_DOUBLE_EQ(DateValueOf(-1.25), -1.0);
  // Times round to the nearest second, also across midnight.
  EXPECT_EQ(FormatIsoDateTime(DateSerial(2024, 12, 31) + 0.99999999), "2025-01-01T00:00:00");
  EXPECT_EQ(Second(TimeSerial(0, 0, 10) + 0.4 / 86400), 10);
  EXPECT_EQ(Second(TimeSerial(0, 0, 10) + 0.6 / 86400), 11);
  // A date outside the range or not a number raises 6, while a wrong first day of the week raises
  // 5.
  EXPECT_EQ(VbNumberOf([] { Year(std::numeric_limits<double>::quiet_NaN()); }), 6);
  EXPECT_EQ(VbNumberOf([] { Year(kMaxOleDate + 1); }), 6);
  EXPECT_EQ(VbNumberOf([] { Year(-657435.0); }), 6);
  EXPECT_EQ(VbNumberOf([] { Weekday(1, 8); }), 5);
}

TEST(OleDateTest, Validity) {
  // Nothing carries over here and two-digit years are not completed, so 99 is refused although
  // DateSerial takes it as 1999.
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_FALSE(IsValidDate(2024, 13, 1));
  EXPECT_FALSE(IsValidDate(2024, 4, 31));
  EXPECT_FALSE(IsValidDate(99, 1, 1));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
  EXPECT_FALSE(IsValidDate(2024, 1, 0));
}

TEST(OleDateTest, IsoTexts) {
  EXPECT_EQ(ParseIsoDate("2024-03-05"), DateSerial(2024, 3, 5));
  EXPECT_EQ(ParseIsoDate("2024-03-05T13:45"), MakeOleDate(2024, 3, 5, 13, 45, 0));
  EXPECT_EQ(ParseIsoDate("2024-03-05 13:45:07"), MakeOleDate(2024, 3, 5, 13, 45, 7));
  EXPECT_EQ(ParseIsoDate("1899-12-29T06:00:00"), -1.25);
  // Seconds may be left out but minutes may not once an hour is given. Short fields, trailing
  // characters, a zone letter and years below 100 are refused.
  for (const char* bad : {"", "2024-3-5", "2024-02-30", "2024-03-05T24:00", "2024-03-05T13",
                          "2024-03-05x", "2024-03-05T13:45:07Z", "abcd-ef-gh", "0099-01-01"}) {
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
  }
  EXPECT_EQ(FormatIsoTime(MakeOleDate(2024, 3, 5, 13, 45, 7)), "13:45:07");
  EXPECT_EQ(FormatIsoDate(MakeOleDate(2024, 3, 5, 13, 45, 0)), "2024-03-05");
}

TEST(OleDateTest, NowIsInjectable) {
  const double fixed = MakeOleDate(2024, 5, 17, 8, 30, 0);
  SetNowSource([fixed] { return fixed; });
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Today(), DateSerial(2024, 5, 17));
  // An empty function brings back the system clock. The source is shared by the whole process, so
  // leaving the fixed one set would reach later tests.
  SetNowSource({});
  const double now = Now();
  EXPECT_GT(now, DateSerial(2020, 1, 1));
  EXPECT_EQ(now, std::floor(now * 86400 + 0.5) / 86400);  // whole seconds (to rounding)
}

TEST(OleDateTest, FromTimePoint) {
  // 1970-01-01 is day 25569. 90061 seconds are one day of 86400 plus 3661, which is 01:01:01.
  const auto epoch = std::chrono::system_clock::time_point{};
  EXPECT_EQ(OleDateFromTimePoint(epoch, false), 25569);
  EXPECT_EQ(FormatIsoDateTime(OleDateFromTimePoint(epoch + std::chrono::seconds(90061), false)),
            "1970-01-02T01:01:01");
}

TEST(OleDateTest, HartDates) {
  // The packed form holds the day in the high byte, the month in the middle and the year less 1900
  // in the low byte. 15 March 2008 is 15 * 65536 + 3 * 256 + 108 = 983916.
  EXPECT_EQ(HartDateFromYmd(2024, 5, 17), 17u * 65536 + 5 * 256 + 124);
  EXPECT_EQ(HartDateFromYmd(2008, 3, 15), 983916u);
  const HartYmd ymd = YmdFromHartDate(0x0F0C5F);
  EXPECT_EQ(ymd.day, 15);
  EXPECT_EQ(ymd.month, 12);
  EXPECT_EQ(ymd.year, 1995);
  EXPECT_EQ(OleDateFromHartDate(983916), DateSerial(2008, 3, 15));
  EXPECT_EQ(OleDateFromHartDate(31u * 65536 + 12 * 256 + 200), DateSerial(2100, 12, 31));
  EXPECT_EQ(HartDateFromOleDate(MakeOleDate(2008, 3, 15, 23, 0, 0)), 983916u);
  EXPECT_EQ(HartDateFromOleDate(DateSerial(2009, 3, 24)), 24u * 65536 + 3 * 256 + 109);
  // Unpacking does not carry over as DateSerial does: 30 February raises 5, and so does 0, whose
  // day and month are both zero.
  EXPECT_EQ(VbNumberOf([] { OleDateFromHartDate(30u * 65536 + 2 * 256 + 100); }), 5);
  EXPECT_EQ(VbNumberOf([] { OleDateFromHartDate(0); }), 5);
  // Days between two packed dates, as the method functions take them.
  EXPECT_EQ(OleDateFromHartDate(HartDateFromYmd(2008, 1, 2)) -
                OleDateFromHartDate(HartDateFromYmd(2007, 12, 31)),
            2);
}

}  // namespace
}  // namespace qv
