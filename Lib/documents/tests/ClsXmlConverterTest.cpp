#include <gtest/gtest.h>

#include <limits>

#include "Lib/documents/DdTimeFormat.h"
#include "Lib/documents/tests/ConverterTestSupport.h"
#include "platform/automation/OleDate.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlDocument.h"

namespace qv {
namespace {

using testing::AddBit;
using testing::AddEnum;
using testing::MakeVariable;

class ClsXmlConverterTest : public testing::ConverterFixture {};

TEST_F(ClsXmlConverterTest, DtmVariableOfAFloatWithUnitAndRangeIsByteExact) {
  auto pv = MakeVariable("digital_value", 0, Variant(0.5f));
  pv->SetConstantUnit("mA");
  pv->MutableTypeInfo()->SetDisplayFormat("4.2f");
  pv->MutableTypeInfo()->SetLastRangeIndex(0);
  pv->MutableTypeInfo()->SetMinValue(0, Variant(4.0f));
  pv->MutableTypeInfo()->SetMaxValue(0, Variant(20.0f));
  EXPECT_EQ(converter.xmlConvertDtmVariable(pv, false, ""),
            "<fdt:DtmVariable name=\"digital_value\" descriptor=\"\" statusFlag=\"ok\">"
            "<fdt:Value readAccess=\"1\" writeAccess=\"1\"><fdt:Variant dataType=\"float\"><fdt:NumberData number=\".5\"/>"
            "</fdt:Variant></fdt:Value>"
            "<fdt:Unit writeAccess=\"1\"><fdt:EnumeratorVariable><fdt:Variable><fdt:EnumeratorEntry index=\"251\" name=\"mA\"/>"
            "</fdt:Variable></fdt:EnumeratorVariable></fdt:Unit>"
            "<fdt:Ranges writeAccess=\"1\"><fdt:Range><fdt:LowerRange><fdt:NumberData number=\"4.00\"/></fdt:LowerRange>"
            "<fdt:UpperRange><fdt:NumberData number=\"20.00\"/></fdt:UpperRange><fdt:Unit writeAccess=\"1\">"
            "<fdt:EnumeratorVariable><fdt:Variable><fdt:EnumeratorEntry index=\"251\" name=\"mA\"/></fdt:Variable>"
            "</fdt:EnumeratorVariable></fdt:Unit></fdt:Range></fdt:Ranges></fdt:DtmVariable>");
  pv->SetHandling(0, false);  // not writable
  pv->SetErrorCode(-5);
  pv->SetErrorText("a<b");
  const std::string forced = converter.xmlConvertDtmVariable(pv, true, "x/=y");
  EXPECT_NE(forced.find("descriptor=\"x&#47;&#61;y\" statusFlag=\"error\""), std::string::npos);
  EXPECT_NE(forced.find("<fdt:Value readAccess=\"1\" writeAccess=\"0\">"), std::string::npos);
  EXPECT_NE(forced.find("<fdt:StatusInformation><fdt:EnumeratorEntry index=\"-32773\" name=\"Error-32773\" descriptor=\"a&lt;b\"/>"
                        "</fdt:StatusInformation>"),
            std::string::npos);
}

TEST_F(ClsXmlConverterTest, EnumeratorEntryChosenByValueThenDefaultThenFirst) {
  auto v = MakeVariable("mode", 4, Variant(2));
  AddEnum(v, 1, "One", "help one");
  AddEnum(v, 2, "Two", "help two");
  v->SetHelp("var help");
  const std::string entries =
      "<fdt:EnumeratorEntries><fdt:EnumeratorEntry index=\"1\" name=\"One\" descriptor=\"help one\"/>"
      "<fdt:EnumeratorEntry index=\"2\" name=\"Two\" descriptor=\"help two\"/></fdt:EnumeratorEntries>";
  EXPECT_EQ(converter.xmlConvertEnumeratorVariable(v),
            "<fdt:EnumeratorVariable><fdt:Variable><fdt:EnumeratorEntry index=\"2\" name=\"Two\" descriptor=\"help two\"/>"
            "</fdt:Variable>" + entries + "</fdt:EnumeratorVariable>");
  v->SetValue(Variant(7));
  v->SetDefaultValue(Variant(2));  // a position
  EXPECT_NE(converter.xmlConvertEnumeratorVariable(v).find(
                "<fdt:Variable><fdt:EnumeratorEntry index=\"2\" name=\"Two\" descriptor=\"var help\"/></fdt:Variable>"),
            std::string::npos);
  v->SetDefaultValue(Variant(9));
  EXPECT_NE(converter.xmlConvertEnumeratorVariable(v).find(
                "<fdt:Variable><fdt:EnumeratorEntry index=\"7\" name=\"One\" descriptor=\"var help\"/></fdt:Variable>"),
            std::string::npos);
  auto bare = MakeVariable("bare", 4, Variant(3));
  EXPECT_EQ(converter.xmlConvertEnumeratorVariable(bare),
            "<fdt:EnumeratorVariable><fdt:Variable><fdt:EnumeratorEntry index=\"0\" name=\"unknown\" descriptor=\"undefine\"/>"
            "</fdt:Variable></fdt:EnumeratorVariable>");
}

TEST_F(ClsXmlConverterTest, BitEnumerations) {
  auto v = MakeVariable("status", 5, Variant(0));
  AddBit(v, 1, "A");
  AddBit(v, 6, "BC");
  const std::string entries =
      "<fdt:BitEnumeratorEntries><fdt:EnumeratorEntry index=\"1\" name=\"A\"/><fdt:EnumeratorEntry index=\"6\" name=\"BC\"/>"
      "</fdt:BitEnumeratorEntries>";
  EXPECT_EQ(converter.xmlConvertBitEnumeratorVariable(v),
            "<fdt:BitEnumeratorVariable><fdt:BitVariable></fdt:BitVariable>" + entries + "</fdt:BitEnumeratorVariable>");
  v->SetValue(Variant(7));
  EXPECT_EQ(converter.xmlConvertBitVariable(v),
            "<fdt:BitVariable><fdt:EnumeratorEntry index=\"1\" name=\"A\"/><fdt:EnumeratorEntry index=\"6\" name=\"BC\"/></fdt:BitVariable>");
  v->SetValue(Variant("x"));
  v->SetDefaultValue(Variant(1));
  EXPECT_EQ(converter.xmlConvertBitVariable(v), "<fdt:BitVariable><fdt:EnumeratorEntry index=\"1\" name=\"A\"/></fdt:BitVariable>");
  v->SetDefaultValue(Variant("y"));
  EXPECT_EQ(converter.xmlConvertBitVariable(v), "<fdt:BitVariable></fdt:BitVariable>");
}

TEST_F(ClsXmlConverterTest, VariantContentByType) {
  struct Case {
    int type;
    Variant value;
    const char* variant;
  } cases[] = {
      {2, Variant(-3), "<fdt:Variant dataType=\"int\"><fdt:NumberData number=\"-3\"/></fdt:Variant>"},
      {3, Variant(40000), "<fdt:Variant dataType=\"unsigned\"><fdt:NumberData number=\"40000\"/></fdt:Variant>"},
      {1, Variant(-0.25), "<fdt:Variant dataType=\"double\"><fdt:NumberData number=\"-.25\"/></fdt:Variant>"},
      {0, Variant(std::numeric_limits<float>::quiet_NaN()), ""},
      {2, Variant(), ""},
      {7, Variant("TAG&1"), "<fdt:Variant dataType=\"ascii\"><fdt:StringData string=\"TAG&amp;1\"/></fdt:Variant>"},
      {7, Variant(""), "<fdt:Variant dataType=\"ascii\"><fdt:StringData string=\"\"/></fdt:Variant>"},
      {9, Variant("secret"), "<fdt:Variant dataType=\"password\"><fdt:StringData string=\"********\"/></fdt:Variant>"},
      {11, Variant(0x1F0C68), "<fdt:Variant dataType=\"date\"><fdt:TimeData time=\"2004-12-31\"/></fdt:Variant>"},
      {11, Variant(0x010182), "<fdt:Variant dataType=\"date\"><fdt:TimeData time=\"2030-01-01\"/></fdt:Variant>"},
      {13, Variant::Date(MakeOleDate(2024, 2, 29, 10, 0, 0)), "<fdt:Variant dataType=\"dateAndTime\"><fdt:TimeData time=\"2024-02-29\"/></fdt:Variant>"},
      {12, Variant(), ""},
      {4, Variant(1), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(converter.xmlConvertVariant(MakeVariable("v", c.type, c.value)), c.variant) << c.type << " " << c.variant;
  EXPECT_THROW(converter.xmlConvertVariant(MakeVariable("v", 11, Variant(0))), ComError);

  auto seconds = MakeVariable("t", 15, Variant(64000.0));
  seconds->MutableTypeInfo()->SetTimeScale(1);
  EXPECT_EQ(converter.xmlConvertVariant(seconds), "<fdt:Variant dataType=\"float\"><fdt:NumberData number=\"2\"/></fdt:Variant>");
  seconds->MutableTypeInfo()->SetTimeScale(0);
  seconds->MutableTypeInfo()->SetTimeFormat("%H:%M:%S");
  seconds->SetValue(Variant(32000.0 * 3725));
  EXPECT_EQ(converter.xmlConvertVariant(seconds), "<fdt:Variant dataType=\"ascii\"><fdt:StringData string=\"01:02:05\"/></fdt:Variant>");
}

TEST_F(ClsXmlConverterTest, ValueFallsBackToTheDisplayText) {
  auto nan = MakeVariable("pv", 0, Variant(std::numeric_limits<float>::quiet_NaN()));
  const std::string value = converter.xmlConvertValue(nan, false);
  EXPECT_EQ(value.rfind("<fdt:Value readAccess=\"1\" writeAccess=\"1\"><fdt:Display string=\"", 0), 0u) << value;
  EXPECT_EQ(converter.xmlConvertValue(MakeVariable("e", 4, Variant(1)), false).find("<fdt:Display"), 42u);
}

TEST_F(ClsXmlConverterTest, PasswordsByTypeOrName) {
  EXPECT_TRUE(clsXmlConverter::IsPasswordVariable(*MakeVariable("x", 9)));
  EXPECT_TRUE(clsXmlConverter::IsPasswordVariable(*MakeVariable("user_PassWord", 7)));
  EXPECT_TRUE(clsXmlConverter::IsPasswordVariable(*MakeVariable("passwd_1", 8)));
  EXPECT_FALSE(clsXmlConverter::IsPasswordVariable(*MakeVariable("password_count", 2)));
  EXPECT_FALSE(clsXmlConverter::IsPasswordVariable(*MakeVariable("tag", 7)));
}

TEST_F(ClsXmlConverterTest, RangesUnitsAndTypeNames) {
  auto v = MakeVariable("v", 2, Variant(1));
  EXPECT_EQ(converter.xmlConvertRanges(v), "");
  v->MutableTypeInfo()->SetLastRangeIndex(1);
  EXPECT_EQ(converter.xmlConvertRanges(v), "");  // every bound null
  v->MutableTypeInfo()->SetMaxValue(1, Variant(10));
  EXPECT_EQ(converter.xmlConvertRanges(v),
            "<fdt:Ranges writeAccess=\"1\"><fdt:Range><fdt:LowerRange></fdt:LowerRange><fdt:UpperRange>"
            "<fdt:NumberData number=\"10\"/></fdt:UpperRange></fdt:Range></fdt:Ranges>");
  EXPECT_EQ(converter.xmlConvertUnit(v), "<fdt:Unit writeAccess=\"1\"><fdt:EnumeratorVariable><fdt:Variable></fdt:Variable></fdt:EnumeratorVariable></fdt:Unit>");

  auto unit = MakeVariable("pv_unit", 4, Variant(32));
  AddEnum(unit, 32, "degC", "Celsius");
  v->SetUnitVariable(unit->Definition());
  EXPECT_CALL(*kernel, ReadVariable(::testing::_)).WillOnce(::testing::Return(unit));
  EXPECT_NE(converter.xmlConvertUnit(v).find("<fdt:EnumeratorEntry index=\"32\" name=\"degC\" descriptor=\"Celsius\"/>"), std::string::npos);
  EXPECT_CALL(*kernel, ReadVariable(::testing::_)).WillOnce(::testing::Return(nullptr));
  EXPECT_THROW(converter.xmlConvertUnit(v), ComError);

  EXPECT_EQ(clsXmlConverter::ConvertTypeToString(15), "unsigned");
  EXPECT_EQ(clsXmlConverter::ConvertTypeToString(16), "");
  EXPECT_EQ(clsXmlConverter::ConvertTypeToString(8), "packedAscii");
  EXPECT_THROW(converter.xmlConvertAlarm(), ComError);
  EXPECT_EQ(converter.xmlConvertSubstituteType("a"), "<fdt:SubstituteType  substituteType=\"a\"/>");
  EXPECT_EQ(converter.xmlConvertBinaryVariable("A\x01\xE2\x82\xAC"), "<fdt:BinaryVariable binData=\"410180\"/>");
}

TEST_F(ClsXmlConverterTest, LanguageFollowsTheModelWhenSet) {
  ON_CALL(*gui, LanguageID()).WillByDefault(::testing::Return(std::string("de")));
  EXPECT_EQ(converter.xmlConvertDisplay("|en|Yes|de|Ja"), "<fdt:Display string=\"Yes\"/>");
  converter.SetComponentModel(model);
  EXPECT_EQ(converter.xmlConvertDisplay("|en|Yes|de|Ja"), "<fdt:Display string=\"Ja\"/>");
  converter.SetComponentModel(nullptr);
  EXPECT_EQ(converter.Language(), "en");
  EXPECT_EQ(converter.xmlConvertDisplay("|en|Yes|de|Ja"), "<fdt:Display string=\"Yes\"/>");
}

TEST_F(ClsXmlConverterTest, FragmentsLoadAsXml) {
  auto v = MakeVariable("tag", 7, Variant("a\x01<\xE2\x82\xAC>\"'"));
  auto doc = XmlDocument::Create();
  EXPECT_TRUE(doc->LoadXml("<r xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">" + converter.xmlConvertDtmVariable(v, false, "") + "</r>"));
}

TEST(DdTimeFormat, HoursMinutesSeconds) {
  EXPECT_EQ(FormatDdTimeValue(32000.0 * 90061, ""), "25:01:01");
  EXPECT_EQ(FormatDdTimeValue(32000.0 * 61, "%M min %S s %%"), "01 min 01 s %");
}

}  // namespace
}  // namespace qv
