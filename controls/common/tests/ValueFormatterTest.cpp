/*
 * Tests the formatter for times and numbers, once through its class identifier and otherwise
 * directly. Times are raw 32-bit counts, 32000 to the second, and are checked in both directions,
 * including counts above the signed range and texts that must be refused.
 */
#include "controls/common/ValueFormatter.h"

#include <gtest/gtest.h>

#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

constexpr std::int32_t kSecond = 32000;

TEST(ValueFormatter, CreatedByClassIdentifier) {
  auto formatter = std::dynamic_pointer_cast<IValueFormatter>(CreateObjectByClsid(kValueFormatterClsid));
  ASSERT_TRUE(formatter);
  EXPECT_EQ(formatter->FormatTime("%H:%M:%S", 3723 * kSecond), "01:02:03");
  EXPECT_EQ(formatter->FormatNumber("6.2f", 3.14159), "  3.14");
  // 12.25 is exact in binary, so this is a true tie: it must round up, where rounding to even
  // would give 12.2.
  EXPECT_EQ(formatter->FormatNumber("%.1f ms", 12.25), "12.3 ms");
}

// Every time of day in whole seconds, in every format, reads back to a count that formats the same.
TEST(ValueFormatter, FormatsRoundTrip) {
  ValueFormatter formatter;
  for (const char* format : {"", "%H:%M:%S", "%T", "%R", "%r", "%I:%M %p", "%H h %M min %S s", "%S%%"}) {
    // Steps of 7 share no factor with 60, so every second and minute value still occurs.
    for (std::int32_t seconds = 0; seconds < 86400; seconds += 7) {
      // Multiplied unsigned because from second 67109 on the product exceeds the signed range. The
      // 123 extra counts are a fraction of a second that must not show.
      const auto raw = static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds) * 32000u + 123u);
      const std::string text = formatter.FormatTime(format, raw);
      const std::int32_t count = formatter.ParseTime(format, text);
      // Texts are compared, not counts, as the fraction is lost and some formats leave out the
      // seconds.
      EXPECT_EQ(formatter.FormatTime(format, count), text) << format << " " << text;
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(ValueFormatter, ValuesAndTexts) {
  ValueFormatter formatter;
  struct Case {
    const char* format;
    std::int32_t raw;
    const char* text;
  };
  // The first case lies one count short of the next second: fractions are cut off, not rounded.
  for (const Case& c : {Case{"%H:%M", 3723 * kSecond + 31999, "01:02"}, Case{"%r", (13 * 3600 + 5) * kSecond, "01:00:05 PM"},
                        Case{"", 0, "00:00:00"}, Case{"%H:%M:%S", 3600 * kSecond, "01:00:00"}}) {
    EXPECT_EQ(formatter.FormatTime(c.format, c.raw), c.text) << c.format;
  }
  // Negative raw values are the unsigned count: 4294967295 / 32000 s is 37h 16:57 past midnight.
  EXPECT_EQ(formatter.FormatTime("%H:%M:%S", -1), "13:16:57");
  EXPECT_EQ(formatter.ParseTime("%I:%M %p", "12:30 am"), 1800 * kSecond);
  EXPECT_EQ(static_cast<std::uint32_t>(formatter.ParseTime("%H:%M:%S", "23:59:59")), 86399u * 32000u);
}

TEST(ValueFormatter, TextsThatDoNotMatchAreRefused) {
  ValueFormatter formatter;
  for (const char* text : {"24:00:00", "01:02", "01:02:03x", "", "aa:bb:cc", "01:60:00"}) {
    try {
      formatter.ParseTime("%H:%M:%S", text);
      // Reached only when ParseTime accepts the text.
      ADD_FAILURE() << text;
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), DISP_E_TYPEMISMATCH) << text;
    }
  }
}

}  // namespace
}  // namespace qv
