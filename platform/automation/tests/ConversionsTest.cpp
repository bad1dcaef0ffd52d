#include "platform/automation/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/automation/tests/TestSupport.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

using test::ErrorOf;

TEST(ConversionsTest, IntegerConversionsRoundHalfToEven) {
  struct Case { Variant value; std::int32_t expected; };
  const Case cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
      {-0.4, 0}, {Variant(2.5f), 2}, {Variant::Currency(25000), 2}, {Variant::Currency(35000), 4},
      {Variant::Currency(-25000), -2}, {Variant::Currency(25001), 3}, {"2.5", 2}, {" 3.5 ", 4},
      {true, -1}, {false, 0}, {Variant(), 0}, {Variant(std::uint8_t{200}), 200},
      {Variant::Date(1.5), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CInt(c.value), c.expected) << DebugText(c.value);
    EXPECT_EQ(CLng(c.value), c.expected) << DebugText(c.value);
  }
}

TEST(ConversionsTest, IntegerConversionsRaiseOverflowOutsideTheirRange) {
  EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), 6);
  EXPECT_EQ(CInt(-32768.5), -32768);
  EXPECT_EQ(ErrorOf([] { CInt(-32769.0); }), 6);
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(ErrorOf([] { CInt(std::int32_t{40000}); }), 6);
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), 6);
  EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ErrorOf([] { CLng(std::int64_t{1} << 40); }), 6);
  EXPECT_EQ(ErrorOf([] { CByte(255.5); }), 6);
  EXPECT_EQ(CByte(-0.5), 0);
  EXPECT_EQ(ErrorOf([] { CByte(-0.6); }), 6);
  EXPECT_EQ(ErrorOf([] { CLngLng(9.3e18); }), 6);
  EXPECT_EQ(ErrorOf([] { CInt(std::nan("")); }), 6);
  EXPECT_EQ(ErrorOf([] { CLng(std::numeric_limits<double>::infinity()); }), 6);
  EXPECT_EQ(ErrorOf([] { CInt("40000"); }), 6);
  EXPECT_EQ(ErrorOf([] { CSng(1e300); }), 6);
  EXPECT_EQ(ErrorOf([] { CDbl("1e400"); }), 6);
  EXPECT_EQ(ErrorOf([] { CCur(1e16); }), 6);
}

TEST(ConversionsTest, TextsAreReadAsNumbers) {
  EXPECT_EQ(CLng("  12 "), 12);
  EXPECT_EQ(CLng("-12"), -12);
  EXPECT_EQ(CLng("+7"), 7);
  EXPECT_DOUBLE_EQ(CDbl("1.5e3"), 1500);
  EXPECT_DOUBLE_EQ(CDbl("1.5D-1"), 0.15);
  EXPECT_DOUBLE_EQ(CDbl(".5"), 0.5);
  EXPECT_DOUBLE_EQ(CDbl("5."), 5);
  EXPECT_EQ(CLng("&H1F"), 31);
  EXPECT_EQ(CLng("&hff"), 255);
  EXPECT_EQ(CLng("&O17"), 15);
  // Hex texts take the width of the runtime's literals: 16 bits signed, then 32 bits signed.
  EXPECT_EQ(CInt("&HFFFF"), -1);
  EXPECT_EQ(CLng("&HFFFF"), -1);
  EXPECT_EQ(CLng("&HFFFF&"), 65535);
  EXPECT_EQ(CLng("&H10000"), 65536);
  EXPECT_EQ(CLng("&HFFFFFFFF"), -1);
  EXPECT_EQ(ErrorOf([] { CLng("&H100000000"); }), 6);
}

TEST(ConversionsTest, NonNumericTextsAndOtherKindsRaiseTheirErrors) {
  struct Case { Variant value; int error; };
  const Case cases[] = {
      {"abc", 13}, {"", 13}, {"  ", 13}, {"1,5", 13}, {"1.2.3", 13}, {"12abc", 13}, {"1e", 13},
      {"&H", 13}, {"&HG", 13}, {"&O8", 13}, {"--1", 13}, {"True", 13},
      {Variant::Null(), 94}, {Variant::Nothing(), 91}, {Variant::Error(5), 13},
      {Variant(VariantArray{1, 2}), 13}, {Variant::Bytes({1}), 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { CInt(c.value); }), c.error) << DebugText(c.value);
    EXPECT_EQ(ErrorOf([&] { CDbl(c.value); }), c.error) << DebugText(c.value);
  }
  EXPECT_EQ(ErrorOf([] { CStr(Variant::Null()); }), 94);
  EXPECT_EQ(ErrorOf([] { CStr(Variant(VariantArray{})); }), 13);
  EXPECT_EQ(ErrorOf([] { CBool("maybe"); }), 13);
}

TEST(ConversionsTest, DoublesBecomeTextWithFifteenSignificantDigits) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {0.1 + 0.2, "0.3"}, {1e20, "1E+20"}, {123456789012345678.0, "1.23456789012346E+17"},
      {1234567890123456.0, "1.23456789012346E+15"}, {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"}, {1e14, "100000000000000"}, {-1.5e-7, "-1.5E-07"}, {0.0001, "0.0001"},
      {0.00001, "1E-05"}, {0.000123, "0.000123"}, {0.1, "0.1"}, {-0.0, "0"}, {0, "0"},
      {2.5, "2.5"}, {-12345.678, "-12345.678"}, {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"}, {1e100, "1E+100"}, {1.7976931348623157e308, "1.79769313486232E+308"},
      {100, "100"}, {std::numeric_limits<double>::infinity(), "1.#INF"},
      {-std::numeric_limits<double>::infinity(), "-1.#INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.text) << c.value;
  EXPECT_NE(CStr(std::nan("")).find('#'), std::string::npos);
}

TEST(ConversionsTest, OtherKindsBecomeText) {
  struct Case { Variant value; const char* text; };
  const Case cases[] = {
      {CSng(1.1), "1.1"}, {Variant(1.1f), "1.1"}, {Variant(16777216.0f), "1.677722E+07"},
      {Variant(0.3f), "0.3"}, {true, "True"}, {false, "False"}, {Variant(), ""},
      {Variant(std::int16_t{-5}), "-5"}, {Variant(std::uint8_t{255}), "255"},
      {Variant(std::int64_t{-9223372036854775807LL - 1}), "-9223372036854775808"},
      {Variant::Currency(125000), "12.5"}, {Variant::Currency(12345671234), "1234567.1234"},
      {Variant::Currency(-1), "-0.0001"}, {Variant::Currency(std::numeric_limits<std::int64_t>::min()), "-922337203685477.5808"},
      {Variant::Currency(10000000), "1000"}, {"text", "text"}, {Variant::Error(VbError(5)), "Error 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.text) << DebugText(c.value);
}

TEST(ConversionsTest, DatesBecomeIsoText) {
  struct Case { double date; const char* text; };
  const Case cases[] = {
      {0, "00:00:00"}, {0.5, "12:00:00"}, {1, "1899-12-31"}, {2, "1900-01-01"},
      {45292, "2024-01-01"}, {45292.75, "2024-01-01 18:00:00"}, {-1, "1899-12-29"},
      {-1.25, "1899-12-29 06:00:00"}, {60, "1900-02-28"}, {61, "1900-03-01"},
      {2958465, "9999-12-31"}, {-657434, "0100-01-01"}, {45351 + 1.0 / 86400, "2024-02-29 00:00:01"},
      {45292.99999999, "2024-01-02"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CStr(Variant::Date(c.date)), c.text) << c.date;
  }
}

TEST(ConversionsTest, CDateReadsIsoTextAndChecksTheRange) {
  EXPECT_DOUBLE_EQ(CDate("2024-01-01"), 45292);
  EXPECT_DOUBLE_EQ(CDate(" 2024-01-01 18:00:00 "), 45292.75);
  EXPECT_DOUBLE_EQ(CDate("2024-01-01T18:00"), 45292.75);
  EXPECT_DOUBLE_EQ(CDate("12:00"), 0.5);
  EXPECT_DOUBLE_EQ(CDate("1899-12-29 06:00:00"), -1.25);
  EXPECT_DOUBLE_EQ(CDate(45292.5), 45292.5);
  EXPECT_DOUBLE_EQ(CDate(Variant::Date(3)), 3);
  for (const char* bad : {"2023-02-29", "2024-13-01", "24:00", "12:60", "2024-01-01 x", "45292", "yesterday"}) {
    EXPECT_EQ(ErrorOf([&] { CDate(bad); }), 13) << bad;
  }
  EXPECT_EQ(ErrorOf([] { CDate(3e6); }), 6);
  EXPECT_EQ(ErrorOf([] { CDate(-7e5); }), 6);
  // Text and date round trip.
  for (const char* text : {"2024-02-29 23:59:59", "1850-06-15 01:02:03", "9999-12-31"}) {
    EXPECT_EQ(CStr(Variant::Date(CDate(text))), text);
  }
}

TEST(ConversionsTest, BooleanConversion) {
  EXPECT_TRUE(CBool("True"));
  EXPECT_TRUE(CBool(" true "));
  EXPECT_FALSE(CBool("FALSE"));
  EXPECT_TRUE(CBool("-1"));
  EXPECT_FALSE(CBool("0"));
  EXPECT_TRUE(CBool(0.1));
  EXPECT_FALSE(CBool(Variant()));
  EXPECT_TRUE(CBool(Variant::Currency(1)));
  EXPECT_EQ(CInt(CBool(5)), -1);
}

TEST(ConversionsTest, CurrencyRoundsToFourDecimalsHalfToEven) {
  EXPECT_EQ(CCur(0.03125).CurrencyScaled(), 312);  // 312.5, exact in binary
  EXPECT_EQ(CCur(0.09375).CurrencyScaled(), 938);  // 937.5
  EXPECT_EQ(CCur("0.00005").CurrencyScaled(), 0);
  EXPECT_EQ(CCur("0.00015").CurrencyScaled(), 2);
  EXPECT_EQ(CCur("0.000051").CurrencyScaled(), 1);
  EXPECT_EQ(CCur("-12.34567").CurrencyScaled(), -123457);
  EXPECT_EQ(CCur("922337203685477.5807").CurrencyScaled(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ErrorOf([] { CCur("922337203685477.5808"); }), 6);
  EXPECT_EQ(CCur("1e3").CurrencyScaled(), 10000000);
  EXPECT_EQ(CCur(std::int32_t{7}).CurrencyScaled(), 70000);
  EXPECT_EQ(CCur(0.1).CurrencyScaled(), 1000);
  EXPECT_EQ(Variant::FromCurrency(2.5).CurrencyScaled(), 25000);
  EXPECT_EQ(CCur(true).CurrencyScaled(), -10000);
  EXPECT_DOUBLE_EQ(CDbl(Variant::Currency(12345)), 1.2345);
}

TEST(ConversionsTest, ValReadsTheLeadingNumber) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"  1 2 3abc", 123}, {"1.5e3x", 1500}, {"&H1F", 31}, {"abc", 0}, {"", 0},
      {"\t-4.5\n6", -4.56}, {"1.2.3", 1.2}, {"12,5", 12}, {".5", 0.5}, {"-.5", -0.5},
      {"+3", 3}, {"--3", 0}, {"1e", 1}, {"1e+", 1}, {"2d2", 200}, {"1 e 2", 100},
      {"&HFFFF", -1}, {"&HFFFF&", 65535}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
      {"&O777", 511}, {"&o1 7", 15}, {"&H", 0}, {"&X12", 0}, {"3\r4", 3}, {"-", 0},
      {"0.1", 0.1}, {"1E-310", 1e-310},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
  EXPECT_EQ(ErrorOf([] { Val("1e999"); }), 6);
  EXPECT_EQ(ErrorOf([] { Val("&H100000000"); }), 6);
  EXPECT_FALSE(std::signbit(Val("-0")));
}

TEST(ConversionsTest, StrLeavesABlankForTheSign) {
  EXPECT_EQ(Str(5), " 5");
  EXPECT_EQ(Str(-5), "-5");
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(-0.5), "-.5");
  EXPECT_EQ(Str(0.0), " 0");
  EXPECT_EQ(Str(0.25f), " .25");
  EXPECT_EQ(Str(Variant::Currency(-5000)), "-.5");
  EXPECT_EQ(Str(Variant(0.001)), " .001");
  EXPECT_EQ(Str(1e-5), " 1E-05");
  EXPECT_EQ(Str(-1e20), "-1E+20");
  EXPECT_EQ(Str(1.1f), " 1.1");
  EXPECT_EQ(Str(Variant(1.1f)), " 1.1");
  EXPECT_EQ(Str(Variant(std::int16_t{7})), " 7");
  EXPECT_EQ(Str(Variant::Currency(-15000)), "-1.5");
  EXPECT_EQ(Str(Variant("12")), " 12");
  EXPECT_EQ(Str(Variant(true)), "True");
}

TEST(ConversionsTest, TryParseNumberReadsWholeTextsOnly) {
  EXPECT_DOUBLE_EQ(CDbl("2.25"), 2.25);
  EXPECT_EQ(CStr(2.25), "2.25");
  double value = 0;
  EXPECT_TRUE(TryParseNumber(" 1e3 ", value));
  EXPECT_DOUBLE_EQ(value, 1000);
  EXPECT_FALSE(TryParseNumber("1e999", value));
  EXPECT_FALSE(TryParseNumber("x", value));
}

}  // namespace
}  // namespace qv
