/*
 * Checks how variables of each type are turned into what a parameter control shows: value, list,
 * unit, range text, state bits and tool tips. The fixture supplies a fake display item and a model
 * variable, the tests set type details on that variable, and ItemUpdate::UpdateControl copies them
 * into the control, whose state is then compared. The texts depend on a language that is global to
 * ctl, so the fixture sets English before each test. A last test covers the text and format
 * helpers alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "controls/displaystack/testing/FakeDisplayControls.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDEnumValue.h"

namespace qv {
namespace {

class ItemUpdateTest : public ::testing::Test {
protected:
  void SetUp() override { ctl::SetLanguageID("en"); }

  IDisplayItemPtr NewItem() {
    // The display is held in page_, so a second call in one test replaces the page of the first
    // item.
    page_ = FakeDisplayControls::NewDisplay();
    return page_->Items()->AddParameter("x^I0001", kParameterItemKind);
  }
  IParameterEditorPtr EditorOf(const IDisplayItemPtr& item) {
    return std::dynamic_pointer_cast<IParameterEditor>(item->Control());
  }
  DDObjectPtr Variable(std::int32_t typeCode, const Variant& value) {
    // The label contains an ampersand on purpose, for the test of label escaping.
    auto object = model_.AddVariable("x", typeCode, value, "Lo & Hi");
    return object;
  }

  testing::ViewTestModel model_;
  std::shared_ptr<DisplayModel> page_;
};

TEST_F(ItemUpdateTest, RangeTextsOfNumericTypes) {
  struct Case {
    std::int32_t type;
    std::vector<std::pair<Variant, Variant>> ranges;
    std::string expected;
  };
  // Stands for a bound that is not given. Without a minimum an unsigned type starts at 0, while a
  // missing maximum leaves the text open after the dots.
  const Variant none = Variant::Null();
  // A number that is not negative has a leading blank where the minus sign would stand, hence "
  // 0.. 100" but "-0.25..".
  const std::vector<Case> cases = {
      {DDTypeCode::Float, {{Variant(0.0), Variant(100.0)}}, " 0.. 100"},
      {DDTypeCode::Integer, {{Variant(0), Variant(10)}, {Variant(20), Variant(30)}}, " 0.. 10; 20.. 30"},
      {DDTypeCode::Unsigned, {}, "0.."},
      {DDTypeCode::Unsigned, {{none, Variant(255)}}, "0.. 255"},
      {DDTypeCode::Float, {{Variant(0.5), Variant(1.0)}}, " 0.5.. 1"},
      {DDTypeCode::Float, {{Variant(-0.25), none}}, "-0.25.."},
  };
  for (const auto& c : cases) {
    DDTypeInfo type;
    type.SetTypeCode(c.type);
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      type.SetMinValue(static_cast<std::int32_t>(i), c.ranges[i].first);
      type.SetMaxValue(static_cast<std::int32_t>(i), c.ranges[i].second);
    }
    EXPECT_EQ(ItemUpdate::ValueRangeText(type), c.expected) << c.expected;
  }
}

// What shows as zero shows without a sign, a value a hair below zero too.
TEST_F(ItemUpdateTest, AZeroShowsWithoutASign) {
  DDTypeInfo type;
  type.SetTypeCode(DDTypeCode::Float);
  type.SetDisplayFormat(".3f");
  // At three decimals -0.0000061 rounds to zero, and plain formatting would give "-0.000". The
  // next line makes sure that real negative values keep their sign.
  EXPECT_EQ(ItemUpdate::ValueDisplayString(Variant(-6.1e-6), type), "0.000");
  EXPECT_EQ(ItemUpdate::ValueDisplayString(Variant(-0.5), type), "-0.500");
}

TEST_F(ItemUpdateTest, HelpIsCutAfterFiftyCharactersAndLabelAmpersandsDoubled) {
  auto item = NewItem();
  auto object = Variable(DDTypeCode::Ascii, Variant("abc"));
  // One character over the limit: 50 are kept and " ..." is added. The same text with exactly 50
  // characters must come through unchanged.
  object->MakeVariable()->SetHelp(std::string(51, 'h'));
  ItemUpdate::UpdateControl(item, object, nullptr, false);
  EXPECT_EQ(EditorOf(item)->HelpText(), std::string(50, 'h') + " ...");
  // A single ampersand in a caption would be taken as a shortcut mark, so it is doubled to show as
  // itself.
  EXPECT_EQ(EditorOf(item)->LabelCaption(), "Lo && Hi");
  object->MakeVariable()->SetHelp(std::string(50, 'h'));
  ItemUpdate::UpdateControl(item, object, nullptr, true);
  EXPECT_EQ(EditorOf(item)->HelpText(), std::string(50, 'h'));
}

TEST_F(ItemUpdateTest, EnumerationListKeptWhileTheEnumerationStaysTheSame) {
  auto item = NewItem();
  auto object = Variable(DDTypeCode::Enumerated, Variant(2));
  auto type = object->MakeVariable()->MutableTypeInfo();
  for (int v : {1, 2, 3}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(v);
    // With English set, the text before the language tag is chosen, so entry 3 shows "v3" and not
    // "w3".
    entry->SetDescription("v" + std::to_string(v) + "|de|w" + std::to_string(v));
    type->AddEnumValue(v, entry);
  }
  ItemUpdate::UpdateControl(item, object, nullptr, false);
  auto editor = EditorOf(item);
  EXPECT_EQ(editor->ValueKind(), vkList);
  // The control holds the zero-based list position, not the enumeration value: value 2 is the
  // second entry, so position 1.
  EXPECT_EQ(CLng(item->ParamValue()), 1);
  EXPECT_EQ(CStr(editor->ListText(2)), "v3");
  // A marker that a rebuilt list would overwrite. It survives the change to value 3, which shows
  // that the list was not filled again.
  editor->SetListText(0, Variant("kept"));
  object->MakeVariable()->SetValue(Variant(3));
  ItemUpdate::UpdateControl(item, object, nullptr, false);
  EXPECT_EQ(CLng(item->ParamValue()), 2);
  EXPECT_EQ(CStr(editor->ListText(0)), "kept");
  // 9 is no member of the enumeration, so nothing is selected (-1), and the list is filled anew,
  // which replaces the marker by "v1".
  object->MakeVariable()->SetValue(Variant(9));
  ItemUpdate::UpdateControl(item, object, nullptr, false);
  EXPECT_EQ(CLng(item->ParamValue()), -1);
  EXPECT_EQ(CStr(editor->ListText(0)), "v1");
}

TEST_F(ItemUpdateTest, BitsDatesAndUnsignedValues) {
  auto item = NewItem();
  auto bits = Variable(DDTypeCode::BitEnumerated, Variant(5));
  for (int mask : {1, 2, 4}) {
    auto bit = std::make_shared<DDBitEnumValue>();
    bit->SetMask(mask);
    bit->SetDescription("bit");
    bits->MakeVariable()->MutableTypeInfo()->AddBitEnumValue(mask, bit);
  }
  ItemUpdate::UpdateControl(item, bits, nullptr, true);
  // 5 is 4 + 1, so of the masks 4, 2 and 1 the outer two are set, and the text is "101".
  EXPECT_EQ(CStr(item->ParamValue()), "101");
  EXPECT_EQ(EditorOf(item)->ListCount(), 3);

  // The date is packed in three bytes: day 15, month 12 and the years since 1900, here 100, which
  // gives 15 December 2000.
  auto date = Variable(DDTypeCode::Date, Variant(15 * 65536 + 12 * 256 + 100));
  ItemUpdate::UpdateControl(item, date, nullptr, true);
  EXPECT_EQ(EditorOf(item)->ValueKind(), vkDate);
  EXPECT_DOUBLE_EQ(item->ParamValue().DateValue(), DateSerial(2000, 12, 15));
  EXPECT_EQ(EditorOf(item)->ValueRule(), "2..93503");

  auto count = Variable(DDTypeCode::Unsigned, Variant(-1));
  ItemUpdate::UpdateControl(item, count, nullptr, true);
  // The bits of -1 read as unsigned are 4294967295, too large for a signed 32-bit integer, so the
  // control must use a real number.
  EXPECT_EQ(EditorOf(item)->ValueKind(), vkReal);
  EXPECT_DOUBLE_EQ(CDbl(item->ParamValue()), 4294967295.0);
}

// A date that cannot be decoded is no value with the error mark, never today's date.
TEST_F(ItemUpdateTest, UndecodableDateShowsAsInvalid) {
  auto item = NewItem();
  auto date = Variable(DDTypeCode::Date, Variant("garbage"));
  ItemUpdate::UpdateControl(item, date, nullptr, true);
  EXPECT_TRUE(item->ParamValue().IsNull() || item->ParamValue().IsEmpty());
  EXPECT_NE(item->ParamState() & psError, 0);
  EXPECT_EQ(EditorOf(item)->ValueText(), "");
  EXPECT_NE(EditorOf(item)->ValueForeColor(), kColorWindowText);
}

TEST_F(ItemUpdateTest, TimeValuesByScaleQualifier) {
  auto item = NewItem();
  // Time values count in steps of 1/32 ms, so 32000 make a second and 1920000 / 32000 / 60 gives 1
  // minute.
  auto minutes = Variable(DDTypeCode::TimeValue, Variant(1920000));
  minutes->MakeVariable()->MutableTypeInfo()->SetTimeScale(2);
  ItemUpdate::UpdateControl(item, minutes, nullptr, true);
  EXPECT_DOUBLE_EQ(CDbl(item->ParamValue()), 1.0);
  EXPECT_EQ(EditorOf(item)->UnitText(), "min");

  auto seconds = Variable(DDTypeCode::TimeValue, Variant(-1));
  seconds->MakeVariable()->MutableTypeInfo()->SetTimeScale(1);
  ItemUpdate::UpdateControl(item, seconds, nullptr, true);
  // A raw -1 is read as unsigned before scaling, which gives about 134217.7 seconds and no
  // negative time.
  EXPECT_DOUBLE_EQ(CDbl(item->ParamValue()), 4294967295.0 / 32000.0);

  auto undefined = Variable(DDTypeCode::TimeValue, Variant(1));
  undefined->MakeVariable()->MutableTypeInfo()->SetTimeScale(4);
  // Caught by hand because the error number is checked too, not just the type of the exception.
  try {
    ItemUpdate::UpdateControl(item, undefined, nullptr, true);
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), -2);
  }
}

TEST_F(ItemUpdateTest, StateBitsAndToolTips) {
  auto item = NewItem();
  auto object = Variable(DDTypeCode::Float, Variant(1.0));
  auto variable = object->MakeVariable();
  variable->SetToBeWritten(true);
  variable->SetErrorCode(5);
  ItemUpdate::UpdateControl(item, object, nullptr, true);
  // The mask keeps the low byte, which must hold exactly these two bits although the variable also
  // has an error code.
  EXPECT_EQ(item->ParamState() & 0x0FF, psChangedByUser | psWritePending);
  EXPECT_EQ(EditorOf(item)->Icon2ToolTip(), "value changed by user");

  auto dynamic = Variable(DDTypeCode::Float, Variant(1.0));
  dynamic->MakeVariable()->ClassFlags()->SetItem(9, true);
  ItemUpdate::UpdateControl(item, dynamic, nullptr, true);
  EXPECT_EQ(item->ParamState() & (psDynamic | psDynamicOffline), psDynamic);

  // The read-only bit is set together with the marker, and the next update must keep it.
  item->SetParamState(item->ParamState() | psReadOnly | ItemUpdate::kReadOnlyMarker);
  ItemUpdate::UpdateControl(item, dynamic, nullptr, true);
  EXPECT_NE(item->ParamState() & psReadOnly, 0);
}

TEST_F(ItemUpdateTest, RangeToolTipNamesTheRule) {
  auto item = NewItem();
  auto object = Variable(DDTypeCode::Float, Variant(500.0));
  object->MakeVariable()->MutableTypeInfo()->SetMinValue(0, Variant(0.0));
  object->MakeVariable()->MutableTypeInfo()->SetMaxValue(0, Variant(100.0));
  ItemUpdate::UpdateControl(item, object, nullptr, true);
  EXPECT_NE(item->ParamState() & psOutOfRange, 0);
  // The range inside the brackets has the form of ValueRangeText, so the blank before 0 is the
  // place of its sign.
  EXPECT_EQ(EditorOf(item)->Icon2ToolTip(), "range check failed ( 0.. 100)");
}

TEST(CtlTextTest, LanguageSelection) {
  ctl::SetLanguageID("de");
  EXPECT_EQ(ctl::GetLangText("Cancel|de|Abbruch"), "Abbruch");
  ctl::SetLanguageID("fr");
  // There is no French part, so the untagged first text is used.
  EXPECT_EQ(ctl::GetLangText("Cancel|de|Abbruch"), "Cancel");
  EXPECT_EQ(ctl::LangText("Cancel|de|Abbruch", ""), "CancelAbbruch");
  // Languages can also be tagged by number: "de" finds the text under 049.
  EXPECT_EQ(ctl::LangText("|049|Wert|001|Value", "de"), "Wert");
  // A line break of two characters becomes one blank, a tab becomes one as well, and the text ends
  // at the null character.
  EXPECT_EQ(ctl::FilterCtrlChars(std::string("a\r\nb\tc") + '\0' + "d"), "a b c");
  // Width 6 less the point and two decimals leaves three places before the point. With a leading 0
  // in the width these are zeros instead of optional digits.
  EXPECT_EQ(ctl::CFormatToVBFormat("6.2f"), "##0.00");
  EXPECT_EQ(ctl::CFormatToVBFormat("06.2f"), "000.00");
  EXPECT_EQ(ctl::CFormatToVBFormat("g"), "");
  // Width 8 less the point and three decimals leaves four places, and the exponent is added on
  // top.
  EXPECT_EQ(ctl::CFormatToVBFormat("8.3e"), "###0.000E+00");
  // Put back because the setting is global and would carry over into tests that run later.
  ctl::SetLanguageID("en");
}

}  // namespace
}  // namespace qv
