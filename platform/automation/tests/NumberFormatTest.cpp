/*
 * Checks FormatNumber, which turns a double into text by a Visual Basic style pattern. Most tests
 * pass a list of value, pattern and expected text to ExpectAll, grouped by what the pattern
 * exercises: digit positions, rounding, grouping, literals, exponents, sections and named formats.
 * Special values and other separators are checked by direct calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/automation/NumberFormat.h"

namespace qv {
namespace {

struct Case {
  double value;
  const char* pattern;
  const char* expected;
};

// Uses EXPECT_EQ, so a wrong row is reported with its value and pattern and the remaining rows
// still run.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
        << "value " << c.value << " pattern '" << c.pattern << "'";
  }
}

TEST(NumberFormatTest, DigitPositionsAndRounding) {
  // Halves round away from zero, as 2.5 and -2.5 show. Before the point, every position after the
  // first 0 is filled: "#00##00#0" has nine positions, the leading # drops out, and 1 becomes
  // 00000001. After the point, positions up to the last 0 are filled. The point itself stays even
  // when no digit is left, so 0.0049 under "#.##" gives just ".".
  ExpectAll({
      {1234.5, "#,##0.00", "1,234.50"},
      {0.5, "0", "1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {1.57, "0.00", "1.57"},
      {-1.57, "#.##", "-1.57"},
      {17, "#000", "017"},
      {17, "#0000.00", "0017.00"},
      {1.7, "#.00", "1.70"},
      {0.17, "#.00", ".17"},
      {0.5, "0.00", "0.50"},
      {9.9999999, "#0.000000", "10.000000"},
      {1, "#00000000", "00000001"},
      {1, "000###", "000001"},
      {1, "#00##00#0", "00000001"},
      {1.23456789, "0#.0#0#0#0#0", "01.234567890"},
      {9.8, "#0.#0#0#0#0#", "9.80000000"},
      {0.00000008, "#0.#0#0#0#0#0", "0.0000000800"},
      {0.00010705, "#0.##########", "0.00010705"},
      {0.0995, "#.##", ".1"},
      {8.0995, "#.##", "8.1"},
      {0.0049, "#.##", "."},
      {0, "#.#", "."},
      {0, "#", ""},
      {1, "#.#", "1."},
      {0, "0", "0"},
      {12.5, ".00", "12.50"},
      {1e20, "0", "100000000000000000000"},
  });
}

// 1.005 is stored as about 1.00499999999999989. Rounding that straight to two decimals would give
// 1.00; taking fifteen significant digits first gives 1.00500000000000 and then 1.01.
TEST(NumberFormatTest, RoundsOnFifteenSignificantDigits) {
  // The binary values lie just below the written halves; the shown digits still round up.
  ExpectAll({
      {12.345, "0.00 ms", "12.35 ms"},
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
  });
}

TEST(NumberFormatTest, GroupingScalingAndPercent) {
  // A comma between digit positions turns on grouping, while each comma after the last one divides
  // by 1000: 1234567 under "#,##0," becomes 1234.567 and prints as 1,235. A percent sign
  // multiplies by 100 before rounding, so 0.12345 becomes 12.345 and then 12.35%.
  ExpectAll({
      {100000, "#,###,###,###", "100,000"},
      {1, "0,000,000,000", "0,000,000,001"},
      {123456789, "#,#.#", "123,456,789."},
      {123456789, "###, ###, ###", "123, 456, 789"},
      {1234567, "#,##0,", "1,235"},
      {1234567, "0,,", "1"},
      {999, "#,##0", "999"},
      {0.25, "0%", "25%"},
      {0.12345, "0.00%", "12.35%"},
  });
}

TEST(NumberFormatTest, Literals) {
  // The digits 1 and 3 in a pattern are plain text. "#.33" therefore has no decimal position: 1.7
  // rounds to 2 and the text .33 follows. The sign goes before leading literals, as in -$5. The
  // expected degree text is split in two because C is a hexadecimal digit and would otherwise be
  // read as part of the escape.
  ExpectAll({
      {1, "00\\c\\o\\p\\y", "01copy"},
      {1, "##abcdefghijklmnopqrstuvwxyz", "1abcdefghijklmnopqrstuvwxyz"},
      {1, "1#####0000", "10001"},
      {17, "#3.33", "173.33"},
      {0.17, "#.33", ".33"},
      {1.7, "#.33", "2.33"},
      {5, "\"Value: \"0", "Value: 5"},
      {-5, "\\$0", "-$5"},
      {21.5, "0.0 \"\xC2\xB0\"C",
       "21.5 \xC2\xB0"
       "C"},
  });
}

TEST(NumberFormatTest, Scientific) {
  // The number of positions before the point decides how many digits stand there, and the exponent
  // follows: 12.34 under "###0.000E+00" becomes 1234.000E-02. Rounding may carry into the
  // exponent, as 9.995 does. "E-" shows a sign for negative exponents only. In "e+1" the 1 is a
  // literal after the exponent 6, hence e+61.
  ExpectAll({
      {1234.5, "0.00E+00", "1.23E+03"},
      {0.00123, "0.00E+00", "1.23E-03"},
      {0.00123, "0.00E-00", "1.23E-03"},
      {1234.5, "0.00E-00", "1.23E03"},
      {9.995, "0.00E+00", "1.00E+01"},
      {0, "0.00E+00", "0.00E+00"},
      {1.7, "0.0000E-000", "1.7000E000"},
      {1.73245, "0.0000E+000", "1.7325E+000"},
      {1.7, "0.0000e+0#", "1.7000e+0"},
      {100.0001, "0.0000E+0", "1.0000E+2"},
      {1000001, "0.0000e+1", "1.0000e+61"},
      {450.0001e+43, "#000.0000e+0", "4500.0010e+42"},
      {0.0001e-11, "##00.0000e-0", "1000.0000e-18"},
      {47.11, ".0000E+0", ".4711E+2"},
      {3.0401e-13, "#####.####e-0%", "30401.e-15%"},
      {86.936849, "#0.000000000000e-000", "86.936849000000e000"},
      // Patterns that exponent display formats become.
      {12.34, "###0.000E+00", "1234.000E-02"},
      {0.05, "#.0E-00", "5.0E-02"},
      {12.34, "#.0E+00", "1.2E+01"},
      {0.00123, "#.#######0E+00", "1.23000000E-03"},
  });
}

TEST(NumberFormatTest, SectionsAndSign) {
  // A section chosen for negative values prints without an automatic sign, so -5 under "0;(0)" is
  // (5), and "#;-#" has to bring its own minus. Negative zero counts as zero.
  ExpectAll({
      {1, "\"pos\";\"neg\"", "pos"},
      {0, "\"pos\";\"neg\"", "pos"},
      {-1, "\"pos\";\"neg\"", "neg"},
      {0, "\"pos\";\"neg\";\"zero\"", "zero"},
      {-1, "\"pos\";\"neg\";\"zero\"", "neg"},
      {-5, "0;(0)", "(5)"},
      {-1, "#;-#", "-1"},
      {-0.1, ".#", "-.1"},
      // The section follows the value's sign, not the rounded value.
      {0.001, "0.0;-0.0;\"zero\"", "0.0"},
      {-0.4, "0", "-0"},
      {-0.4, "0;(0)", "(0)"},
      // Empty sections fall back to the first, with the sign.
      {-3, "0.00;", "-3.00"},
      {0, "0.00;;\"z\"", "z"},
      {-3, "0.00;;\"z\"", "-3.00"},
      {-0.0, "0", "0"},
  });
}

TEST(NumberFormatTest, EmptyAndNamedPatterns) {
  // An empty pattern gives the plain general text. Names are matched without regard to case, as
  // "fixed" shows.
  ExpectAll({
      {1e20, "", "1E+20"},
      {0.1, "", "0.1"},
      {-2.5, "", "-2.5"},
      {1234.5, "General Number", "1234.5"},
      {1234.5, "Standard", "1,234.50"},
      {1234.5, "fixed", "1234.50"},
      {0.5, "Percent", "50.00%"},
      {1234.5, "Scientific", "1.23E+03"},
      {1, "Yes/No", "Yes"},
      {0, "True/False", "False"},
  });
}

TEST(NumberFormatTest, PatternsMadeFromDisplayFormats) {
  ExpectAll({
      // Numeric display patterns converted from C formats.
      {12.345, "##0.00", "12.35"},
      {-7, "##0", "-7"},
      {5, "000", "005"},
      {1234.5, "#0.00", "1234.50"},
      // Automatic formats of the bar display.
      {123.456, "0.0#", "123.46"},
      {5, "0.0##", "5.0"},
      {0.05, "0.0####", "0.05"},
      {12345, "0.0#", "12345.0"},
      {123456, "0.0E+00", "1.2E+05"},
      {0.0000123, "0.0E+00", "1.2E-05"},
  });
}

TEST(NumberFormatTest, SpecialValuesGiveRuntimeTexts) {
  // The pattern has no influence on these texts; only the sign of an infinity shows.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatNumber(inf, "0.00"), "1.#INF");
  EXPECT_EQ(FormatNumber(-inf, "0.00"), "-1.#INF");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.00"), "1.#QNAN");
}

TEST(NumberFormatTest, LocaleSeparators) {
  // The first member is the decimal separator and the second the group separator. Patterns keep
  // the point and comma in their usual roles, and only the output changes.
  const NumberLocale german{",", "."};
  EXPECT_EQ(FormatNumber(1234.5, "#,##0.00", german), "1.234,50");
  EXPECT_EQ(FormatNumber(2.5, "", german), "2,5");
  EXPECT_EQ(FormatNumber(5, "0.", german), "5,");
}

}  // namespace
}  // namespace qv
