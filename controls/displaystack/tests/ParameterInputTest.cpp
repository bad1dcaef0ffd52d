/*
 * Checks the rules for typed parameter values without any editor or stack. The range and
 * character-set parsers are tested alone first, then ParameterInput, which applies them through
 * EditorSettings. Check turns text into a result code and a typed value, TextOf turns a value into
 * text, and the last test joins the two in a round trip.
 */
#include "controls/displaystack/ParameterInput.h"

#include <gtest/gtest.h>

#include "controls/displaystack/CharacterSet.h"
#include "controls/displaystack/ValueRule.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"

namespace qv {
namespace {

TEST(ValueRule, RangesAsTheEditorsGetThem) {
  struct Case {
    const char* rule;
    double value;
    bool accepted;
  };
  // The cases cover both inclusive ends, the gap between two ranges, open sides, a single number
  // and an empty rule. In "-0.25..-.1" the first ".." separates the limits, and the dot left over
  // belongs to "-.1". In the last rule the lower limit is no number, so only the upper limit of 5
  // counts.
  for (const Case& c : {Case{" 0.. 100", 0, true}, Case{" 0.. 100", 100, true}, Case{" 0.. 100", 100.5, false},
                        Case{" 0.. 100", -0.1, false}, Case{" 0.. 10; 20.. 30", 15, false},
                        Case{" 0.. 10; 20.. 30", 25, true}, Case{"0..", 1e12, true}, Case{"0..", -1, false},
                        Case{"..5", -1e9, true}, Case{" 0.5.. 1", 0.4, false}, Case{"-0.25..-.1", -0.2, true},
                        Case{"", -7, true}, Case{"2..93503", 1, false}, Case{"7", 7, true}, Case{"7", 8, false},
                        Case{"IEEE#: -INFINITE.. 5", -1e300, true}}) {
    EXPECT_EQ(ValueRule::Parse(c.rule).Contains(c.value), c.accepted) << c.rule << " " << c.value;
  }
}

TEST(CharacterSet, SinglesRangesAndDashes) {
  // The text holds the range "@" to "_", a single space and the range "!" to "?", which join up
  // without a gap. The backtick comes directly after the underscore in ASCII and is therefore the
  // nearest refused character.
  const auto packed = CharacterSet::Parse("@-_ !-?");  // space to underscore
  EXPECT_TRUE(packed.AcceptsText("TAG 01_?@"));
  EXPECT_FALSE(packed.AcceptsText("tag"));
  EXPECT_FALSE(packed.AcceptsText("A`"));
  const auto bits = CharacterSet::Parse("01");
  EXPECT_TRUE(bits.AcceptsText("0110"));
  EXPECT_FALSE(bits.AcceptsText("012"));
  // A dash at either end stands for itself, and only the one between "a" and "c" makes a range.
  const auto dashes = CharacterSet::Parse("-a-c-");
  EXPECT_TRUE(dashes.AcceptsText("-abc"));
  EXPECT_FALSE(dashes.AcceptsText("d"));
  EXPECT_TRUE(CharacterSet::Parse("").AcceptsText("anything ä"));
  // The letter ö lies between ä and ü by code point, so the set must compare whole characters and
  // not UTF-8 bytes.
  EXPECT_TRUE(CharacterSet::Parse("ä-ü").AcceptsText("öü"));
}

// Builds settings with only kind, rule and format filled in; the other fields keep their defaults,
// and tests set them afterwards.
EditorSettings Kind(std::int32_t kind, std::string rule = {}, std::string format = {}) {
  EditorSettings s;
  s.kind = kind;
  s.valueRule = std::move(rule);
  s.valueFormat = std::move(format);
  return s;
}

TEST(ParameterInput, ChecksTypedTextByKind) {
  EditorSettings packed = Kind(vkText);
  packed.allowedChars = "@-_ !-?";
  packed.maxLength = 8;
  // Upper case is applied before the character check: "tag_01" passes although the set has no
  // small letters.
  packed.upperCase = true;
  EditorSettings ascii = Kind(vkText);
  ascii.maxLength = 4;
  EditorSettings bits = Kind(vkBitList);
  // Three entries mean three bits, so "101" passes, while "10" is too short and "1a1" has a
  // character that is no bit.
  bits.listTexts = {"a", "b", "c"};
  struct Case {
    EditorSettings settings;
    const char* text;
    std::int32_t result;
  };
  // Text of the wrong form is a syntax error; text of the right form with an impossible value is a
  // data type error, as for 4.5 or 9999999999 as an integer or 30 February as a date. The hour 25
  // counts as a syntax error, though. Date rules count days from 1899-12-30, which puts 1899-01-01
  // at -363, below the limit of 2. A comma is accepted in a real only where the format has
  // grouping.
  for (const Case& c : {
           Case{Kind(vkInteger, " 0.. 100"), "42", crOk},
           Case{Kind(vkInteger, " 0.. 100"), " 42 ", crOk},
           Case{Kind(vkInteger, " 0.. 100"), "101", crRangeError},
           Case{Kind(vkInteger), "4.5", crDataTypeError},
           Case{Kind(vkInteger), "9999999999", crDataTypeError},
           Case{Kind(vkInteger), "4x", crSyntaxError},
           Case{Kind(vkInteger), "", crSyntaxError},
           Case{Kind(vkReal, " 0.5.. 1"), "0.75", crOk},
           Case{Kind(vkReal, " 0.5.. 1"), "1.5", crRangeError},
           Case{Kind(vkReal), "1e3", crOk},
           Case{Kind(vkReal), "1,5", crSyntaxError},
           Case{Kind(vkReal, "", "#,##0.00"), "1,234.50", crOk},
           Case{packed, "tag_01", crOk},
           Case{packed, "tag-0123", crOk},
           Case{packed, "TAG-0123X", crTooManyCharacters},
           Case{ascii, "äöüß", crOk},  // characters are counted, not bytes
           Case{ascii, "äöüßx", crTooManyCharacters},
           Case{packed, "TAG~", crIllegalCharacter},
           Case{Kind(vkDate, "2..93503"), "2009-03-24", crOk},
           Case{Kind(vkDate, "2..93503"), "1899-01-01", crRangeError},
           Case{Kind(vkDate, "2..93503"), "2009-02-30", crDataTypeError},
           Case{Kind(vkDate, "2..93503"), "24.03.2009", crSyntaxError},
           Case{Kind(vkTimeText, "", "%H:%M:%S"), "12:30:00", crOk},
           Case{Kind(vkTimeText, "", "%H:%M:%S"), "12:30", crSyntaxError},
           Case{Kind(vkTimeText, "", "%H:%M:%S"), "25:00:00", crSyntaxError},
           Case{bits, "101", crOk},
           Case{bits, "10", crSyntaxError},
           Case{bits, "1a1", crSyntaxError},
       }) {
    // The kind and text are printed on failure because all cases share this one line.
    EXPECT_EQ(ParameterInput::Check(c.settings, c.text).result, c.result) << c.settings.kind << " '" << c.text << "'";
  }
}

TEST(ParameterInput, EditedValuesHaveTheKindsType) {
  const Variant integer = ParameterInput::Check(Kind(vkInteger), "-7").value;
  EXPECT_EQ(integer.VarType(), VT_I4);
  EXPECT_EQ(CLng(integer), -7);
  EXPECT_DOUBLE_EQ(CDbl(ParameterInput::Check(Kind(vkReal), "12.5").value), 12.5);
  const Variant date = ParameterInput::Check(Kind(vkDate), "2009-03-24").value;
  ASSERT_TRUE(date.IsDate());
  EXPECT_DOUBLE_EQ(date.DateValue(), DateSerial(2009, 3, 24));
  EditorSettings upper = Kind(vkText);
  upper.upperCase = true;
  EXPECT_EQ(CStr(ParameterInput::Check(upper, "ab1").value), "AB1");
  EditorSettings list = Kind(vkList);
  list.listTexts = {"mA", "V"};
  // A list's value is the entry's position from 0, so "V" gives 1.
  EXPECT_EQ(CLng(ParameterInput::Check(list, "V").value), 1);
  // Input that fails the check yields an Empty variant, not a zero that could pass for a real
  // value.
  EXPECT_TRUE(ParameterInput::Check(Kind(vkInteger), "x").value.IsEmpty());
}

TEST(ParameterInput, TextsOfGivenValues) {
  EditorSettings list = Kind(vkList);
  list.listTexts = {"mA", "V"};
  EXPECT_EQ(ParameterInput::TextOf(list, Variant(std::int32_t{1})), "V");
  // A position outside the list gives an empty text and does not throw.
  EXPECT_EQ(ParameterInput::TextOf(list, Variant(std::int32_t{-1})), "");
  EXPECT_EQ(ParameterInput::TextOf(Kind(vkReal, "", "0.00"), Variant(12.345)), "12.35");
  EXPECT_EQ(ParameterInput::TextOf(Kind(vkReal), Variant(0.1)), "0.1");
  // The double 42.0 is shown in the way of the editor's kind, without decimals.
  EXPECT_EQ(ParameterInput::TextOf(Kind(vkInteger), Variant(42.0)), "42");
  EXPECT_EQ(ParameterInput::TextOf(Kind(vkDate), Variant::Date(DateSerial(2000, 12, 15))), "2000-12-15");
  EXPECT_EQ(ParameterInput::TextOf(Kind(vkText), Variant::Null()), "");
  // A value that cannot be read as a number shows as empty, like Null above.
  EXPECT_EQ(ParameterInput::TextOf(Kind(vkReal), Variant("no number")), "");
  // What is shown reads back unchanged.
  for (double v : {0.0, -3.5, 1234567.25, 1e-7}) {
    const EditorSettings s = Kind(vkReal);
    // The text must keep enough digits for this: six significant ones would turn 1234567.25 into
    // 1234570.
    EXPECT_DOUBLE_EQ(CDbl(ParameterInput::Check(s, ParameterInput::TextOf(s, Variant(v))).value), v);
  }
}

}  // namespace
}  // namespace qv
