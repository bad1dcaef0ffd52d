#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "platform/automation/CFormat.h"
#include "platform/automation/HartFloat.h"

namespace qv {
namespace {

struct Case {
  const char* format;
  double value;
  const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(CFormat(c.format, c.value), c.expected) << "format '" << c.format << "' value " << c.value;
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CFormatTest, FixedPoint) {
  ExpectAll({
      {"%5.2f", 3.14159, " 3.14"},
      {"5.2f", 3.14159, " 3.14"},  // a conversion without its "%"
      {".2f", 2.675, "2.67"},      // 17 digits of the binary value: 2.6749999...
      {"9.0f", 3.14159, "        3"},
      {"9.5f", 3.5, "  3.50000"},
      {"f", 0, "0.000000"},
      {"f", -0.0, "-0.000000"},
      {".0f", 0.5, "1"},
      {".0f", 2.5, "3"},
      {".0f", -0.4, "-0"},
      {"#.0f", 3, "3."},
      {"f", 1e20, "100000000000000000000.000000"},
      {".20f", 0.1, "0.10000000000000001000"},
      {"-8.1f|", 2.25, "2.3     |"},
      {"+.1f", 2.25, "+2.3"},
      {"08.2f", -1.5, "-0001.50"},
      {"lf", 1.5, "1.500000"},
      {"Lf", 1.5, "1.500000"},
  });
}

TEST(CFormatTest, ExponentsHaveThreeDigits) {
  ExpectAll({
      {"e", 1e20, "1.000000e+020"},
      {"E", 1e20, "1.000000E+020"},
      {"%.8E", 12345.678, "1.23456780E+004"},
      {"e", 0, "0.000000e+000"},
      {".2e", 9.9999, "1.00e+001"},
      {"e", 1e-300, "1.000000e-300"},
      {"g", 1e20, "1e+020"},
      {"g", 1e-5, "1e-005"},
      {"G", 1.5e-7, "1.5E-007"},
      {"g", 123456, "123456"},
      {"g", 1234567, "1.23457e+006"},
      {"g", 0.0001, "0.0001"},
      {"g", 0, "0"},
      {"G", 100, "100"},
      {"#g", 100, "100.000"},
      {".3g", 2.5, "2.5"},
      {".0g", 25, "3e+001"},
  });
}

// A number that shows as zero is shown without its sign; a padded one keeps its width.
TEST(CFormatTest, ZeroIsShownWithoutItsSign) {
  const std::pair<const char*, const char*> cases[] = {
      {"-0.000", "0.000"},
      {" -0.00", "  0.00"},
      {"-0", "0"},
      {"-0.001", "-0.001"},
      {"-0.000000E+000", "0.000000E+000"},
      {"-1.5E-009", "-1.5E-009"},
      {"0.000", "0.000"},
      {"-1.#INF00", "-1.#INF00"},
      {"x-0", "x-0"},
      {"-9.000", "-9.000"},
      {"-0.009", "-0.009"},
      {"-90", "-90"},
      {" -9.99", " -9.99"},
  };
  for (const auto& [printed, shown] : cases) EXPECT_EQ(WithoutSignOfZero(printed), shown) << printed;
  EXPECT_EQ(WithoutSignOfZero(CFormat(".3f", -6.1e-6)), "0.000");
}

TEST(CFormatTest, SpecialValues) {
  const double qnan = DoubleFromBits(0x7FF8000000000000ull);
  const double indefinite = DoubleFromBits(0xFFF8000000000000ull);
  ExpectAll({
      {"f", kInf, "1.#INF00"},
      {"f", -kInf, "-1.#INF00"},
      {"f", qnan, "1.#QNAN0"},
      {"f", indefinite, "-1.#IND00"},
      {".2f", kInf, "1.#J"},
      {".1f", kInf, "1.$"},
      {".0f", kInf, "1"},
      {".3f", indefinite, "-1.#IO"},
      {".2f", qnan, "1.#R"},
      {"e", kInf, "1.#INF00e+000"},
      {"g", kInf, "1.#INF"},
      {"G", -kInf, "-1.#INF"},
      {"g", indefinite, "-1.#IND"},
      {"10f", kInf, "  1.#INF00"},
  });
  // The HART not-a-number widened bit-exactly prints as a quiet NaN.
  EXPECT_EQ(CFormat("g", WidenFloat(HartNaN())), "1.#QNAN");
}

TEST(CFormatTest, IntegerConversions) {
  ExpectAll({
      {"x", 255, "ff"},
      {"X", 255, "FF"},
      {"04X", 255, "00FF"},
      {"#x", 255, "0xff"},
      {"#x", 0, "0"},
      {"o", 8, "10"},
      {"#o", 8, "010"},
      {"d", 42, "42"},
      {"5d", -42, "  -42"},
      {"05d", -3, "-0003"},
      {"-5d|", 7, "7    |"},
      {"+d", 7, "+7"},
      {" d", 7, " 7"},
      {".3d", 7, "007"},
      {"08.3d", 7, "     007"},
      {".0d", 0, ""},
      {"u", -1, "4294967295"},
      {"x", -1, "ffffffff"},
      {"lx", -1, "ffffffff"},
      {"llx", -1, "ffffffffffffffff"},
      {"hd", 70000, "4464"},
      {"hhu", 257, "1"},
      {"I64d", 1e15, "1000000000000000"},
      {"d", 2.5, "2"},  // halves to the even neighbour
      {"d", 3.5, "4"},
      {"d", -2.5, "-2"},
      {"i", 1e10, "1410065408"},  // cut to 32 bits
  });
  EXPECT_EQ(CFormat("%d items", 12), "12 items");
  EXPECT_EQ(CFormat("%X", std::int64_t{-1}), "FFFFFFFF");
  EXPECT_EQ(CFormat("%.2f", 3), "3.00");
  EXPECT_EQ(CFormat("%d", std::numeric_limits<std::int64_t>::min()), "0");
  EXPECT_EQ(CFormat("%lld", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(CFormatTest, TextAroundAndOtherConversions) {
  ExpectAll({
      {"Temp %.1f degC", 21.25, "Temp 21.3 degC"},
      {"%.1f / %.2e", 1.5, "1.5 / 1.50e+000"},  // every conversion prints the one value
      {"100%%", 0, "100%"},
      {"%%d=%d", 5, "%d=5"},
      {"%5.1", 1, "%5.1"},  // unfinished conversion stays as text
      {"%c", 65, "A"},
      {"%c", 233, "\xC3\xA9"},
      {"%c", 128, "\xE2\x82\xAC"},
      {"%3c", 65, "  A"},
      {"%s", 12.5, "12.5"},
      {"%.2s", 12.5, "12"},
      {"%6s|", 1e20, " 1E+20|"},
      {"%n", 5, ""},
      {"%y", 5, "y"},
      {"%p", 26, "0000001A"},
      {"%*d", 5, "5"},
  });
}

TEST(CFormatTest, TimeValues) {
  constexpr double kSecond = 32000.0;
  EXPECT_EQ(FormatTimeValue("", 3723 * kSecond), "01:02:03");
  EXPECT_EQ(FormatTimeValue("%H:%M", 3723 * kSecond + 31999), "01:02");
  EXPECT_EQ(FormatTimeValue("%r", (13 * 3600 + 5) * kSecond), "01:00:05 PM");
  EXPECT_EQ(FormatTimeValue("%I %p", 0), "12 AM");
  EXPECT_EQ(FormatTimeValue("%T (%%)", 59 * kSecond), "00:00:59 (%)");
  EXPECT_EQ(FormatTimeValue("%H h %Q", 7200 * kSecond), "02 h %Q");
  EXPECT_EQ(FormatTimeValue("%H:%M:%S", 25 * 3600 * kSecond), "01:00:00");
  // A negative count is the same 32 bits read unsigned.
  EXPECT_EQ(FormatTimeValue("%H:%M:%S", -1), FormatTimeValue("%H:%M:%S", 4294967295.0));
}

TEST(CFormatTest, TimeValuesParseBack) {
  const char* formats[] = {"", "%H:%M:%S", "%T", "%r", "%H h %M min", "%R"};
  for (const char* format : formats) {
    for (double count : {0.0, 3723.0 * 32000, 86399.0 * 32000, 43200.0 * 32000}) {
      const std::string text = FormatTimeValue(format, count);
      const auto parsed = ParseTimeValue(format, text);
      ASSERT_TRUE(parsed) << format << " " << text;
      EXPECT_EQ(FormatTimeValue(format, *parsed), text) << format;
    }
  }
  EXPECT_EQ(ParseTimeValue("%H:%M:%S", "01:02:03"), std::optional<std::uint32_t>(3723u * 32000));
  EXPECT_EQ(ParseTimeValue("%I:%M %p", "12:30 am"), std::optional<std::uint32_t>(1800u * 32000));
  EXPECT_FALSE(ParseTimeValue("%H:%M:%S", "24:00:00"));
  EXPECT_FALSE(ParseTimeValue("%H:%M:%S", "01:02"));
  EXPECT_FALSE(ParseTimeValue("%H:%M:%S", "01:02:03x"));
  EXPECT_FALSE(ParseTimeValue("%I %p", "13 PM"));
  EXPECT_FALSE(ParseTimeValue("%H", ""));
}

}  // namespace
}  // namespace qv
