/*
 * Checks the functions that turn device data into display text: expansion of prompts with named
 * values, selection of a language, translation of C formats into Visual Basic patterns, and
 * display of a value according to its type. Most tests run a table of inputs and expected texts.
 * Small builders set up collections, type descriptions and menu items. Some functions change what
 * they are given, which the tests check alongside the text. The switch tests at the end use a
 * temporary registry and new threads, because that setting is cached per thread.
 */
#include "Lib/common/modDDPrintF.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <thread>

#include "Lib/common/DDConstants.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/tests/TempRegistry.h"
#include "platform/automation/CFormat.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// The pairs are given as key then value, but the collection's Add takes the value first. Keeping
// the swap in one place lets the tests read naturally.
std::shared_ptr<Collection> Values(std::initializer_list<std::pair<const char*, Variant>> items) {
  auto col = std::make_shared<Collection>();
  for (const auto& [key, value] : items) col->Add(value, Variant(key));
  return col;
}

// A conversion is a percent sign, an optional format in brackets and a name, in braces or bare.
// Names are found regardless of case and of blanks inside the braces. The format L asks for a
// label, which is stored under the name with LABEL appended: "1" leads to "1LABEL".
TEST(FormatDDString, ExpandsConversions) {
  const auto values = Values({{"PV", Variant(12.34)},
                              {"UNIT", Variant("degC")},
                              {"1", Variant("25.3")},
                              {"1LABEL", Variant("Upper range value")},
                              {"v", Variant(std::int32_t{255})},
                              {"eight", Variant(std::int32_t{8})},
                              {"zero", Variant(std::int32_t{0})},
                              {"neg", Variant(std::int32_t{-5})},
                              {"h", Variant(2.5)},
                              {"t", Variant(3.5)},
                              {"pi", Variant(3.14159)},
                              {"Abc1", Variant("A")},
                              {"b", Variant("B")}});
  // Halves are rounded to the even neighbour for whole numbers, so 2.5 gives 2 and 3.5 gives 4. A
  // bare name ends at the first character that is not a letter or digit, so "%Abc1_x" reads Abc1
  // and keeps "_x". An opening bracket or brace that is never closed leaves the text as it was.
  const std::pair<const char*, std::string> cases[] = {
      {"Temp %[5.1f]{PV} %{UNIT}", "Temp  12.3 degC"},
      {"%[L]{1}: %{1}", "Upper range value: 25.3"},
      {"%{pv}", "12.34"},
      {"%{ PV }", "12.34"},
      {"%[x]v", "ff"},
      {"%[04X]v", "00FF"},
      {"%[o]eight", "10"},
      {"%[x]zero", "0"},
      {"%[05d]neg", "000-5"},
      {"%[d]h", "2"},
      {"%[d]t", "4"},
      {"%[f]pi", "        3"},
      {"%[8f]t", CFormat("9.5f", 3.5)},
      {"%[.2f]pi", "3.14"},
      {"%[e]PV", "1.2E+01"},
      {"%[.3e]PV", "1.234E+01"},
      {"100%%", "100%"},
      {"50 % off", "50  off"},
      {"100%", "100"},
      {"%[5.2f{x} and %{b}", "%[5.2f{x} and B"},
      {"%{x", "%{x"},
      {"%{missing} end", " end"},
      {"%{missing}%{b}", "%{b}"},
      {"%Abc1_x", "A_x"},
      {"%[5", "%[5"},
      {"no conversions", "no conversions"},
      {"", ""},
  };
  for (const auto& [prompt, expected] : cases) EXPECT_EQ(FormatDDString(prompt, values), expected) << prompt;
}

// The brackets around the conversion make an empty result visible. Text that is no number, a value
// too large for a 32-bit integer (1e12) and a null each drop only their own conversion, and the
// rest of the prompt is kept.
TEST(FormatDDString, FailuresAppendNothing) {
  const auto values = Values({{"text", Variant("abc")}, {"big", Variant(1e12)}, {"null", Variant::Null()}});
  EXPECT_EQ(FormatDDString("[%[d]text]", values), "[]");
  EXPECT_EQ(FormatDDString("[%[d]big]", values), "[]");
  EXPECT_EQ(FormatDDString("[%{null}]", values), "[]");
  // A missing collection behaves like one without entries.
  EXPECT_EQ(FormatDDString("a %{x} b", nullptr), "a  b");
  // Negative numbers are shown as 32-bit two's complement, so -1 fills all eight digits.
  EXPECT_EQ(FormatDDString("%[x]neg", Values({{"neg", Variant(std::int32_t{-1})}})), "ffffffff");
}

// 123456789 needs nine digits and does not fit the width of 7, so the exponent form with two
// decimals is used. 1.5 has no width to exceed and stays plain. Infinity is replaced by a fixed
// text before any format applies.
TEST(FormatDDString, GeneralConversionSwitchesToExponentWhenTooWide) {
  const auto values = Values({{"x", Variant(123456789.0)}, {"s", Variant(1.5)}});
  EXPECT_EQ(FormatDDString("%[7.2g]x", values), "1.23E+08");
  EXPECT_EQ(FormatDDString("%[.1g]s", values), "1.5");
  EXPECT_EQ(FormatDDString("%[f]x", Values({{"x", Variant(std::numeric_limits<double>::infinity())}})),
            "IEEE#: +INFINITE");
}

// The search goes from the wanted language to English, where untagged leading text counts as
// English, and then to the first segment. For "it", "Hello|de|Hallo" gives Hello, but
// "|de|Hallo|fr|Bonjour" gives Hallo. Tags may be two letters, letters with a second part such as
// "en zz", or three digits directly before the text, where 001 serves as en and 049 as de.
TEST(LangText, SelectsSegments) {
  struct Case {
    const char* text;
    const char* language;
    const char* expected;
  };
  // Segments that repeat the wanted language are joined: "|en|A|de|B|en|C" gives "AC" for en. A
  // bar that is followed by a tag but no text yields an empty string.
  const Case cases[] = {
      {"Hello|de|Hallo|fr|Bonjour", "de", "Hallo"},
      {"Hello|de|Hallo|fr|Bonjour", "it", "Hello"},
      {"|de|Hallo|fr|Bonjour", "it", "Hallo"},
      // English is taken before the first segment when the language is absent.
      {"|de|Hallo|en|Hello", "it", "Hello"},
      {"|049Hallo|001Hello", "it", "Hello"},
      {"|fr|Bonjour|de|Hallo|en zz|Hi", "es", "Hi"},
      {"|049Hallo|001Hello", "en", "Hello"},
      {"|049Hallo|001Hello", "de", "Hallo"},
      {"|033Bonjour|999Other", "999", "Other"},
      {"|en|A|de|B|en|C", "en", "AC"},
      {"|en||de|Hallo", "de", ""},
      {"|de", "de", ""},
      {"|en zz|Text|de|Hallo", "zz", "Text"},
      {"|en zz|Text|de|Hallo", "en", "Text"},
      {"", "en", ""},
      {"Plain", "de", "Plain"},
      {"A|de", "de", "A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LangText(c.text, Variant(c.language)), c.expected) << c.text << " / " << c.language;
}

// Each call removes one segment from the front of the rest, so a loop can run until it returns
// false on an empty rest. "xyz" is not a tag, so it comes back as text with an empty tag.
TEST(LangText, NextLanguageSegmentSplitsTagAndBody) {
  std::string rest = "|de|Hallo|xyz";
  std::string tag, segment;
  ASSERT_TRUE(NextLanguageSegment(rest, tag, segment));
  EXPECT_EQ(tag, "de");
  EXPECT_EQ(segment, "Hallo");
  EXPECT_EQ(rest, "|xyz");
  ASSERT_TRUE(NextLanguageSegment(rest, tag, segment));
  EXPECT_EQ(tag, "");
  EXPECT_EQ(segment, "xyz");
  EXPECT_FALSE(NextLanguageSegment(rest, tag, segment));
}

// The width counts all characters including the point: "6.2f" needs three places before the point,
// one for it and two after, which gives "##0.00". A leading zero in the width turns the optional
// places into fixed ones, so "03d" becomes "000". The conversions x, u and g have no pattern here
// and give an empty text, which callers must expect.
TEST(CFormatToVBFormat, Examples) {
  const std::pair<const char*, const char*> cases[] = {
      {"6.2f", "##0.00"},
      {"3d", "##0"},
      {"03d", "000"},
      {".2f", "0.00"},
      {".0f", "0"},
      {"8.3e", "###0.000E+00"},
      {"10e", "#.#######0E+00"},
      {"e", "#.E+00"},
      {"5.2lf", "#0.00"},
      {"x", ""},
      {"u", ""},
      {"", ""},
      {"6.2g", ""},
      {"4i", "###0"},
  };
  for (const auto& [format, pattern] : cases) EXPECT_EQ(CFormatToVBFormat(format), pattern) << format;
}

// The type code selects the way a value is displayed. The scaling factor is set to 1, so that
// numbers stay unchanged unless a test sets another factor.
std::shared_ptr<DDTypeInfo> Type(std::int32_t code, const std::string& displayFormat = {}) {
  auto type = std::make_shared<DDTypeInfo>();
  type->SetTypeCode(code);
  type->SetScalingFactor(Variant(std::int16_t{1}));
  type->SetDisplayFormat(displayFormat);
  return type;
}

TEST(GetValueDisplayString, Numbers) {
  // Type 3 is unsigned, so the bits of -1 are shown as 4294967295. That number is too large for a
  // signed 32-bit variant, and the function writes it back into the argument as a double. Callers
  // who need the original must pass a copy.
  Variant v(std::int32_t{-1});
  EXPECT_EQ(GetValueDisplayString(v, Type(3)), "4294967295");
  EXPECT_EQ(v.VarType(), VT_R8);
  EXPECT_EQ(v.ToDouble(), 4294967295.0);

  Variant i(std::int32_t{42});
  EXPECT_EQ(GetValueDisplayString(i, Type(2, "6.2f")), "42.00");
  // The factor is applied before formatting: 42 times 10 is shown as 420.
  auto scaled = Type(2, "3d");
  scaled->SetScalingFactor(Variant(10.0));
  EXPECT_EQ(GetValueDisplayString(i, scaled), "420");

  Variant f(12.345);
  EXPECT_EQ(GetValueDisplayString(f, Type(1, "6.2f")), " 12.35");
  EXPECT_EQ(GetValueDisplayString(f, Type(1)), "12.345");
  // A single must be shown with its own precision; widened to a double, 1.1 would print further
  // digits such as 1.10000002.
  Variant single(1.1f);
  EXPECT_EQ(GetValueDisplayString(single, Type(0)), "1.1");

  // What shows as zero shows without a sign; a value that is not zero keeps it.
  const std::pair<double, const char*> zeros[] = {
      {-6.1e-6, "0.000"}, {-0.0, "0.000"}, {-0.0004, "0.000"}, {-0.0006, "-0.001"}, {-1.5, "-1.500"}};
  // The decision is made on the rounded text, not on the number: with three decimals -0.0004
  // rounds to zero and loses its sign, while -0.0006 rounds to -0.001 and keeps it.
  for (const auto& [number, shown] : zeros) {
    Variant value(static_cast<float>(number));
    EXPECT_EQ(GetValueDisplayString(value, Type(0, ".3f")), shown) << number;
  }
  Variant tiny(-1e-9);
  // The width of 8 still holds after the sign is gone, so columns stay aligned.
  EXPECT_EQ(GetValueDisplayString(tiny, Type(1, "8.2f")), "    0.00");

  // Infinity and NaN get a fixed text, even when the type has a display format.
  Variant inf(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(GetValueDisplayString(inf, Type(0, "6.2f")), "IEEE#: -INFINITE");
  Variant nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(GetValueDisplayString(nan, Type(1)), "IEEE#: NOT A NUMBER");
}

// The description of an entry is returned with all its languages, so picking one with LangText is
// left to the caller. A value without an entry, here 3, is shown as a plain number.
TEST(GetValueDisplayString, EnumerationsAndBits) {
  auto type = Type(4);
  type->SetMaxEnumValue(2);
  for (int value : {1, 2}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription(value == 1 ? "one|de|eins" : "two");
    type->AddEnumValue(value, entry);
  }
  Variant one(std::int16_t{1});
  EXPECT_EQ(GetValueDisplayString(one, type), "one|de|eins");
  Variant three(std::int16_t{3});
  EXPECT_EQ(GetValueDisplayString(three, type), "3");

  // The highest mask sets the number of digits, and the highest bit comes first. With a maximum of
  // 4 there are three digits: 5 gives "101" and 2 gives "010", leading zero included. A text that
  // is not a number raises an error.
  auto bits = Type(5);
  bits->SetMaxBitMask(4);
  for (int mask : {1, 2, 4}) {
    auto entry = std::make_shared<DDBitEnumValue>();
    entry->SetMask(mask);
    bits->AddBitEnumValue(mask, entry);
  }
  Variant five(std::int32_t{5});
  EXPECT_EQ(GetValueDisplayString(five, bits), "101");
  Variant two(std::int32_t{2});
  EXPECT_EQ(GetValueDisplayString(two, bits), "010");
  Variant text("x");
  EXPECT_THROW(GetValueDisplayString(text, bits), ComError);
}

TEST(GetValueDisplayString, IndexTextsPasswordsDatesTimes) {
  auto index = Type(6);
  // An index type without its array cannot be resolved and raises an error, unlike an index that
  // is merely missing from the array, which is shown as a number.
  EXPECT_THROW(
      {
        Variant v(std::int16_t{1});
        GetValueDisplayString(v, index);
      },
      ComError);
  auto array = std::make_shared<DDArray>();
  auto elements = std::make_shared<DDArrayElementList>();
  // The indexes 3 and 7 differ from the positions in the list, so the test fails if the lookup
  // goes by position.
  for (int i : {3, 7}) {
    auto element = std::make_shared<DDArrayElement>();
    element->SetIndex(i);
    element->SetDescription("element " + std::to_string(i));
    elements->Add(element);
  }
  array->SetElements(elements);
  index->SetIndexArray(array);
  Variant seven(std::int16_t{7});
  EXPECT_EQ(GetValueDisplayString(seven, index), "element 7");
  Variant nine(std::int16_t{9});
  EXPECT_EQ(GetValueDisplayString(nine, index), "9");

  Variant text("abc");
  EXPECT_EQ(GetValueDisplayString(text, Type(7)), "abc");
  EXPECT_EQ(GetValueDisplayString(text, Type(9)), "***");
  // Each character gives one star. These three letters take two bytes each in UTF-8, so counting
  // bytes would show six stars.
  Variant umlaut("äöü");
  EXPECT_EQ(GetValueDisplayString(umlaut, Type(9)), "***");

  // The bytes are day, month and year since 1900, from high to low: 0x0F is 15, 0x0C is 12 and
  // 0x5F is 95, which gives 1995-12-15.
  Variant date(std::int32_t{0x0F0C5F});
  EXPECT_EQ(GetValueDisplayString(date, Type(11)), "1995-12-15");
  // A date its bytes hold that names no day is shown as it is, said to be none.
  Variant badDate(std::int32_t{0});
  EXPECT_EQ(GetValueDisplayString(badDate, Type(12)), "1900-00-00 (no day)");
  // The year 1900 + 124 is 2024, a leap year, but February still has no 30th day, so checking the
  // day against 31 alone would not be enough.
  Variant february30(std::int32_t{(30 << 16) | (2 << 8) | 124});
  EXPECT_EQ(GetValueDisplayString(february30, Type(11)), "2024-02-30 (no day)");

  // The raw time counts 32000 units per second, so 64000 is shown as 2 in seconds. An empty
  // display format gives the same result.
  auto time = Type(15, ".0f");
  time->SetTimeScale(1);
  Variant raw(std::int32_t{64000});
  EXPECT_EQ(GetValueDisplayString(raw, time), "2");
  time->SetDisplayFormat("");
  EXPECT_EQ(GetValueDisplayString(raw, time), "2");
  time->SetTimeScale(0);
  // With a time scale of 0 the time format takes over, and 32000 * 3600 * 12 units are twelve
  // hours after midnight.
  time->SetTimeFormat("%H:%M:%S");
  Variant noon(32000.0 * 3600 * 12);
  EXPECT_EQ(GetValueDisplayString(noon, time), "12:00:00");
  time->SetTimeScale(9);
  EXPECT_EQ(GetValueDisplayString(raw, time), "0");

  // A type code without a display rule gives an empty text, whereas a missing type description is
  // an error.
  EXPECT_EQ(GetValueDisplayString(text, Type(16)), "");
  EXPECT_THROW(GetValueDisplayString(text, nullptr), ComError);
}

// GetValueDisplayString would rewrite its argument for this unsigned type. Showing a variable must
// not alter it, so the stored -2 has to remain while the text reads 4294967294, which is 2^32 - 2.
TEST(GetVariableDisplayString, UsesACopyOfTheValue) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetTypeInfo(Type(3));
  variable->SetValue(Variant(std::int32_t{-2}));
  EXPECT_EQ(GetVariableDisplayString(variable), "4294967294");
  EXPECT_EQ(variable->Value().ToLong(), -2);
}

// A run of control characters becomes one blank, and a blank directly before it is not doubled: "A
// \tB" gives "A B". The text is consumed from the argument, which ends up empty.
TEST(FilterCtrlChars, ControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"A\r\nB", "A B"}, {"A \tB", "A B"}, {"\tA", " A"}, {"plain", "plain"}, {"Grüße\n", "Grüße "},
  };
  for (auto [in, out] : cases) {
    std::string str = in;
    EXPECT_EQ(FilterCtrlChars(str), out);
    EXPECT_EQ(str, "");
  }
  // A NUL ends the scan: the text before it is returned, and the part after it stays in the
  // argument. The length is given explicitly because the literal would otherwise stop at the NUL.
  std::string withNul = std::string("A\0B", 3);
  EXPECT_EQ(FilterCtrlChars(withNul), "A");
  EXPECT_EQ(withNul, "B");
}

// Qualifier 1 is set on purpose, so that Names can show that building the menu cleared it.
std::shared_ptr<DDMenuItem> Item(const std::string& name) {
  auto item = std::make_shared<DDMenuItem>();
  item->SetDefinition(DDDefinition::Create(name, 0));
  item->SetQualifier(1, true);
  return item;
}

// Besides collecting the names, this checks on every item that qualifier 0 is set and qualifier 1
// is not. It therefore suits only menus that have already been through ComputeConnectionMenu.
std::vector<std::string> Names(const DDMenu& menu) {
  std::vector<std::string> names;
  for (const auto& item : menu.Items()->Items()) {
    names.push_back(item->Definition()->Name());
    EXPECT_TRUE(item->Qualifier(0));
    EXPECT_FALSE(item->Qualifier(1));
  }
  return names;
}

// The menu is changed in place and returned, so the caller's pointer shows the new items. Of a, b
// and c the first two stay, c is dropped, and the three refresh variables follow in a fixed order.
TEST(ComputeConnectionMenu, KeepsTwoItemsAndAddsTheRefreshVariables) {
  auto menu = std::make_shared<DDMenu>();
  auto items = std::make_shared<DDMenuItemList>();
  for (const char* name : {"a", "b", "c"}) items->Add(Item(name));
  menu->SetItems(items);
  EXPECT_EQ(ComputeConnectionMenu(nullptr, nullptr, "", menu), menu);
  EXPECT_EQ(Names(*menu), (std::vector<std::string>{"a", "b", "__KVX__DynAvailTime", "__KVX__StaticAvailTime",
                                                    "__KVX__RefreshOnConnect"}));
  EXPECT_EQ(menu->Items()->Item(3)->Definition()->Kind(), 0);

  auto single = std::make_shared<DDMenu>();
  auto one = std::make_shared<DDMenuItemList>();
  one->Add(Item("a"));
  single->SetItems(one);
  ComputeConnectionMenu(nullptr, nullptr, "", single);
  EXPECT_EQ(Names(*single),
            (std::vector<std::string>{"__KVX__DynAvailTime", "__KVX__StaticAvailTime", "__KVX__RefreshOnConnect"}));
}

// Adds the temporary registry, so the switch is read from values the test controls and not from
// the machine's own settings.
class ShowDDInformationTest : public testing::TempRegistryTest {
protected:
  // The switch is cached per thread: each reading runs on a new thread.
  static bool ReadOnNewThread() {
    bool result = false;
    // Joining before the return makes the result complete and keeps the captured local variable
    // alive for as long as the thread uses it.
    std::thread([&] { result = ShowDDInformation(); }).join();
    return result;
  }
};

// The switch is on by default: with no value, with 5 and with the unreadable text "no" it is true,
// and only the number 0 turns it off.
TEST_F(ShowDDInformationTest, OnUnlessTheValueIsZero) {
  EXPECT_TRUE(ReadOnNewThread());
  hive_->SetDword(kDtmRegistryKey, "ShowDDInformation", 0);
  EXPECT_FALSE(ReadOnNewThread());
  hive_->SetDword(kDtmRegistryKey, "ShowDDInformation", 5);
  EXPECT_TRUE(ReadOnNewThread());
  hive_->SetString(kDtmRegistryKey, "ShowDDInformation", "no");
  EXPECT_TRUE(ReadOnNewThread());
}

TEST_F(ShowDDInformationTest, CachedForTheThread) {
  bool first = false;
  bool second = true;
  std::thread([&] {
    first = ShowDDInformation();
    // The value changes between two reads on the same thread. The second read still returns true,
    // so a change in the registry takes effect only in threads that have not asked yet.
    hive_->SetDword(kDtmRegistryKey, "ShowDDInformation", 0);
    second = ShowDDInformation();
  }).join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace qv
