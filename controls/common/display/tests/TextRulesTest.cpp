// The pure text rules of the display controls: language segments, locale texts, number texts,
// date texts.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QLocale>

#include "controls/common/display/DateTimeValue.h"
#include "controls/common/display/LanguageText.h"
#include "controls/common/display/NumberText.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// The text before the first bar is the default; language and text pairs follow it. An empty
// default falls back to the "en" pair, so "|en|volt|de|Volt" gives "volt" for "it", and without
// such a pair the result is empty. Codes are matched by case, so "DE" does not find "de".
TEST(LanguageTextTest, SelectsTheSegmentOfTheLanguage) {
  // In the Russian cases each character up to U+00FF stands for one code page byte: \xC3\x82 is
  // U+00C2, byte C2, which code page 1251 maps to the Cyrillic letter \xD0\x92. Byte 98 has no
  // character there and stays as it is.
  struct Case {
    const char* text;
    const char* language;
    const char* segment;
  } cases[] = {
      {"degC|de|Grad C|fr|degre C", "de", "Grad C"},
      {"degC|de|Grad C|fr|degre C", "fr", "degre C"},
      {"degC|de|Grad C|fr|degre C", "en", "degC"},
      {"degC|de|Grad C|fr|degre C", "it", "degC"},
      {"degC|de|Grad C|fr|degre C", "", "degC"},
      {"|en|volt|de|Volt", "it", "volt"},
      {"|de|Volt", "it", ""},
      {"ohm", "de", "ohm"},
      {"degC|de|Grad C", "DE", "degC"},
      // Code page 1251 bytes of a Russian segment become Cyrillic; the degree sign stays.
      {"V|ru|\xC3\x82\xC3\xAE\xC3\xAB\xC3\xBC\xC3\xB2", "ru", "\xD0\x92\xD0\xBE\xD0\xBB\xD1\x8C\xD1\x82"},
      {"\xC2\xB0"
       "C|de|Grad",
       "ru",
       "\xC2\xB0"
       "C"},
      {"x|ru|\xC2\xB9\xC2\x98", "ru", "\xE2\x84\x96\xC2\x98"},
      // The code page is read for Russian only, also in the English text shown in its place; another
      // language's segment stays as it is.
      {"V|de|\xC3\x82\xC3\xAE", "de", "\xC3\x82\xC3\xAE"},
      {"\xC3\x82|de|Grad", "ru", "\xD0\x92"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SelectLanguageSegment(c.text, c.language), c.segment) << c.text << " " << c.language;
}

// IsNumberText is looser than TextToDouble: it accepts "" and "1e", which have no value yet. Group
// separators must stand before three digits, so "12,34.5" fails.
TEST(NumberTextTest, ChecksNormalisesAndReadsNumberTexts) {
  // The separators come from the global locale, so the cases need the built-in one whatever ran
  // before.
  DisplayLocale() = LocaleTexts();
  struct Case {
    const char* text;
    bool number;
  } cases[] = {{"1,234.5", true},  {"1.2.3", false}, {"-1e-5", true}, {"e5", false},  {"1e", true},
               {"12,34.5", false}, {"", true},       {" +7 ", true},  {"1+2", false}, {"0x1A", false}};
  for (const auto& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
  EXPECT_EQ(NormalizeNumberText(" 1,234,567.5 "), "1234567.5");
  // The fallback -1 makes a missing value fail the comparison instead of throwing.
  EXPECT_EQ(TextToDouble("1,234.5").value_or(-1), 1234.5);
  EXPECT_FALSE(TextToDouble("1e").has_value());
  EXPECT_FALSE(TextToDouble("").has_value());

  // With the two separators swapped, "1.234,5" has its dot dropped and its comma read as the
  // decimal mark.
  DisplayLocale().decimalSeparator = ",";
  DisplayLocale().thousandsSeparator = ".";
  EXPECT_EQ(TextToDouble("1.234,5").value_or(-1), 1234.5);
  EXPECT_EQ(ReplaceDecimalSeparator("2,5"), "2.5");
  // These tests have no fixture to restore the locale, so it must be put back by hand for those
  // that follow.
  DisplayLocale() = LocaleTexts();
}

// Blanks and tabs around the number are ignored, but the rest has to be used up: "12abc" and "1 2"
// yield nothing instead of 12 or 1. " 0x14 " is 1 * 16 + 4 = 20, and a bare prefix is no number.
TEST(NumberTextTest, IntegersAreDecimalOrHexadecimalWithItsPrefixOnly) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {{"25", 25},
               {" 0x14 ", 20},
               {"-7", -7},
               {"12abc", std::nullopt},
               {"abc", std::nullopt},
               {"0x", std::nullopt},
               {"", std::nullopt},
               {"1 2", std::nullopt},
               {"\t42\t", 42}};
  for (const auto& c : cases) EXPECT_EQ(ParseIntegerText(c.text), c.value) << c.text;
  // The C library's strtod would accept both of these texts, so the parser has to exclude them
  // itself.
  EXPECT_FALSE(ParseDoubleText("inf").has_value());
  EXPECT_FALSE(ParseDoubleText("0x1p3").has_value());
  EXPECT_EQ(ParseDoubleText(" 0 ").value_or(-1), 0);
}

TEST(LocaleTextsTest, ALocaleGivesItsTextsAndTheCLocaleTheBuiltInOnes) {
  // The date separator follows from the pattern, "." for dd.MM.yyyy. French groups thousands with
  // the narrow no-break space U+202F, which takes several bytes in UTF-8, so a separator cannot be
  // treated as a single char.
  struct Case {
    QLocale locale;
    LocaleTexts texts;
  } cases[] = {
      {QLocale::c(), {".", ",", "mm/dd/yyyy", "HH:mm:ss", "/", ":", "AM", "PM"}},
      {QLocale(QLocale::German, QLocale::Germany), {",", ".", "dd.MM.yyyy", "HH:mm:ss", ".", ":", "AM", "PM"}},
      {QLocale(QLocale::English, QLocale::UnitedStates), {".", ",", "M/d/yyyy", "h:mm:ss tt", "/", ":", "AM", "PM"}},
      {QLocale(QLocale::French, QLocale::France), {",", "\u202f", "dd/MM/yyyy", "HH:mm:ss", "/", ":", "AM", "PM"}},
  };
  for (const auto& c : cases) {
    const LocaleTexts texts = LocaleTextsOf(c.locale);
    const auto name = c.locale.name().toStdString();
    // Compared field by field, so that a failure names the text and the locale that differ.
    EXPECT_EQ(texts.decimalSeparator, c.texts.decimalSeparator) << name;
    EXPECT_EQ(texts.thousandsSeparator, c.texts.thousandsSeparator) << name;
    EXPECT_EQ(texts.shortDate, c.texts.shortDate) << name;
    EXPECT_EQ(texts.timeFormat, c.texts.timeFormat) << name;
    EXPECT_EQ(texts.dateSeparator, c.texts.dateSeparator) << name;
    EXPECT_EQ(texts.timeSeparator, c.texts.timeSeparator) << name;
    EXPECT_EQ(texts.am, c.texts.am) << name;
    EXPECT_EQ(texts.pm, c.texts.pm) << name;
  }
  // The patterns print and read as the controls use them: a 12-hour clock with its PM text.
  const LocaleTexts us = LocaleTextsOf(QLocale(QLocale::English, QLocale::UnitedStates));
  CDateTimeValue value;
  ASSERT_TRUE(value.FromText(TYPE_DD_DATETIME, "3/1/2024 1:05:00 PM", us.shortDate, us.timeFormat, us.timeSeparator,
                             us.am, us.pm));
  // 1 PM is kept as 1 + 12 = 13 and printed back through the single "h" as 1, without a leading
  // zero.
  EXPECT_EQ(value.hour, 13);
  EXPECT_EQ(value.ToText(TYPE_DD_DATETIME, us.shortDate, us.timeFormat, us.am, us.pm), "3/1/2024 1:05:00 PM");
}

// Each in a process of its own, the user's locale set before the first use.
TEST(LocaleTextsDeathTest, AreReadFromTheUserLocale) {
  // This style runs the test binary anew for each child, so the child does not inherit a locale
  // that an earlier test has already read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
        std::exit(DisplayLocale().decimalSeparator == "," && DisplayLocale().shortDate == "dd.MM.yyyy" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ::setenv("LC_ALL", "C", 1);
        std::exit(DisplayLocale() == LocaleTexts() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Dots mean day first and slashes month first; dashes are refused, and so is a text without a
// year. 1900 is no leap year, as it divides by 100 but not by 400, while 2000 is. Years start at
// 1900, and 2156 is refused: its offset of 256 is one more than a byte can hold.
TEST(NumberTextTest, DateTexts) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"29.02.2000", true},  {"29.02.1900", false}, {"12/31/1999", true}, {"31-12-1999", false},
               {"01.01.2156", false}, {"31.04.2003", false}, {"1.1", false},       {"01.01.1900", true}};
  for (const auto& c : cases) EXPECT_EQ(IsValidDateText(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace qv::display
