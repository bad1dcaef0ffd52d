#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/documents/clsFDT12Channel.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/clsXmlChannelConverter.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "Lib/documents/xmlTools.h"
#include "platform/automation/OleDate.h"
#include "platform/com/CreateObject.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDResponseCodeList.h"

namespace qv {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using M = testing::TestDataModel;

class ChannelDocumentTest : public testing::DocumentFixture {
protected:
  ChannelDocumentTest() {
    testing::BuildSmallTransmitter(*bench.Device);
    auto& d = *bench.Device;
    d.AddVariable("response_code", DDTypeCode::Enumerated, Variant(std::int32_t{0}));
    d.AddVariable("device_status", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
    d.AddVariable("pv", DDTypeCode::Float, Variant(23.5f))->SetUnitVariable(testing::KernelTestBench::Var("pv_unit"));
    d.AddVariable("long_text", DDTypeCode::PackedAscii, Variant(std::string("AB")))->MutableTypeInfo()->SetSize(32);
    auto read = d.AddCommand("read_pv", 1, DDOperation::Read);
    M::AddTransaction(read, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("pv_unit"), M::VarItem("pv")});
    M::AddResponseCode(read->ResponseCodes(), 8, 2, "Warning & more", "help");
    auto write = d.AddCommand("write_range", 35, DDOperation::Write);
    M::AddTransaction(write, 0, {M::VarItem("pv_unit"), M::ConstItem(Variant(1))}, {M::VarItem("response_code"), M::VarItem("device_status")});
    Load();
    auto response = bench.Kernel->GetVariable(testing::KernelTestBench::Var("response_code"));
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(5);
    entry->SetDescription("Too few data bytes");
    response->MutableTypeInfo()->AddEnumValue(5, entry);
    bench.Db->WriteObject(response->MakeObject());
    hive->SetString(ClassKey(), "Vendor", "Vendor & Co");
    converter.SetComponentModel(model);
  }

  std::shared_ptr<clsFDT12Channel> Channel(const std::string& name, const std::string& variable, std::int16_t read = -1,
                                           std::int16_t write = -1) {
    auto channel = CreateObjectAs<clsFDT12Channel>(clsFDT12Channel::kProgId);
    channel->InitNew(name, model, business, bench.Kernel->GetVariable(testing::KernelTestBench::Var(variable)), read, write);
    return channel;
  }
  static std::string Attribute(const std::string& document, const std::string& name) {
    const auto at = document.find(" " + name + "=\"", document.find("<ChannelParameters>"));
    if (at == std::string::npos) return "(none)";
    const auto start = at + name.size() + 3;
    return document.substr(start, document.find('"', start) - start);
  }
  DDCommandPtr Command(const char* name) { return bench.Kernel->GetCommand(testing::KernelTestBench::Def(name, 1)); }

  clsXmlChannelConverter converter;
  const std::string hart = clsFDT12Channel::kHartProtocolId;
};

TEST_F(ChannelDocumentTest, ChannelDocumentOfAVariable) {
  auto channel = Channel("PV", "pv");
  EXPECT_EQ(channel->GetChannelPath(), "FDT\\PV");
  const std::string document = channel->GetChannelParameters("path", hart);
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(document)) << document;
  EXPECT_EQ(Attribute(document, "name"), "pv");
  EXPECT_EQ(Attribute(document, "id"), "PV");
  EXPECT_EQ(Attribute(document, "fdt:tag"), "DTM-1");
  EXPECT_EQ(Attribute(document, "vendor"), "Vendor &amp; Co");
  EXPECT_EQ(Attribute(document, "version"), " 1.4.173.1");
  EXPECT_EQ(Attribute(document, "date"), FormatIsoDate(Today()));
  EXPECT_EQ(Attribute(document, "dataType"), "float");
  EXPECT_EQ(Attribute(document, "byteLength"), "4");  // a float's bytes, not its text "23.5"
  EXPECT_EQ(Attribute(document, "protectedByChannelAssignment"), "1");
  EXPECT_THAT(document, HasSubstr("<Commands>  </Commands>"));  // no commands: a blank each
  EXPECT_THAT(document, Not(HasSubstr("$(")));
  channel->SetProtected(false);
  EXPECT_EQ(Attribute(channel->GetChannelParameters("", hart), "protectedByChannelAssignment"), "0");
  EXPECT_FALSE(channel->SetChannelParameters("p", hart, document));
  std::vector<std::string> lines;
  for (const auto& line : bench.Gui->Tracer->Lines)
    if (line.rfind("TraceText|0|IFdtChannel", 0) == 0) lines.push_back(line);
  EXPECT_EQ(lines.front(), "TraceText|0|IFdtChannel_GetChannelPath\r\nresult: FDT\\PV");
  EXPECT_EQ(lines[1].rfind("TraceText|0|IFdtChannel_GetChannelParameters\r\nparameterPath: path\r\nprotocolId: " + hart +
                               "result: <?xml",
                           0),
            0u);
  EXPECT_EQ(lines.back().substr(lines.back().size() - 15), "\r\nresult: False");
}

TEST_F(ChannelDocumentTest, OtherProtocolsAndFaults) {
  auto channel = Channel("PV", "pv");
  for (const std::string& protocol : {std::string("036d1498-387b-11d4-86e1-00e0987270b9"), "{" + hart + "}", std::string()})
    EXPECT_EQ(channel->GetChannelParameters("", protocol), "<FDT/>");
  hive->DeleteKeyTree(ClassKey());
  try {
    channel->GetChannelParameters("", hart);
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_FAIL);
  }
  EXPECT_EQ(channel->GetChannelParameters("", "x"), "<FDT/>");
  clsFDT12Channel fresh;
  EXPECT_THROW(fresh.GetChannelParameters("", hart), ComError);
}

TEST_F(ChannelDocumentTest, CommandTemplatesRangesAndEnumerations) {
  auto channel = Channel("PV_ID", "pv", 48, 77);
  const std::string document = channel->GetChannelParameters("", hart);
  EXPECT_THAT(document, HasSubstr("<Commands><ReadCommand commandNumber=\"48\"><Reply><fdt:ChannelReference "
                                  "idref=\"PV_ID\"/></Reply></ReadCommand></Commands>"));  // no write template: empty
  auto lower = Channel("LRV", "upper_range_value");
  auto upper = Channel("URV", "upper_range_value");
  auto unit = Channel("UNIT", "pv_unit");
  channel->SetLowerRange(lower);
  channel->SetUpperRange(upper);
  channel->SetAlarmCode(unit);
  EXPECT_THAT(channel->GetChannelParameters("", hart), Not(HasSubstr("<fdt:Ranges>")));
  channel->SetUnitRange(unit);
  EXPECT_THAT(channel->GetChannelParameters("", hart),
              HasSubstr("<fdt:Ranges><fdt:Range><fdt:LowerRange><fdt:ChannelReference idref=\"LRV\"/></fdt:LowerRange>"
                        "<fdt:UpperRange><fdt:ChannelReference idref=\"URV\"/></fdt:UpperRange><fdt:Unit>"
                        "<fdt:ChannelReference idref=\"UNIT\"/></fdt:Unit></fdt:Range></fdt:Ranges> <Commands>"));

  const std::string units = unit->GetChannelParameters("", hart);
  EXPECT_EQ(Attribute(units, "dataType"), "byte");
  EXPECT_EQ(Attribute(units, "byteLength"), "1");
  EXPECT_THAT(units, HasSubstr("<fdt:EnumeratorEntries><fdt:EnumeratorEntry index=\"32\" name=\"degC\""));
  const std::string bits = Channel("BITS", "alarm_mask")->GetChannelParameters("", hart);
  EXPECT_EQ(Attribute(bits, "dataType"), "byte");
  EXPECT_THAT(bits, HasSubstr("<fdt:BitEnumeratorEntries>"));
  const std::string text = Channel("TEXT", "long_text")->GetChannelParameters("", hart);
  EXPECT_EQ(Attribute(text, "dataType"), "packedAscii");
  EXPECT_EQ(Attribute(text, "byteLength"), "24");  // 32 packed characters, not the 2 of "AB"
  const std::string empty = Channel("NONE", "no_value")->GetChannelParameters("", hart);  // no value: no failure
  EXPECT_EQ(Attribute(empty, "byteLength"), "4");
}

TEST_F(ChannelDocumentTest, ConverterFragments) {
  EXPECT_EQ(converter.xmlConvertChannelReference("a<b"), "<fdt:ChannelReference idref=\"a&lt;b\"/>");
  EXPECT_EQ(converter.xmlConvertTextLine("Line|de|Zeile\x01"), "<TextLine  fdt:string=\"Line\"/>");
  EXPECT_EQ(converter.xmlConvertAlarm("High|de|Hoch", Variant(std::int32_t{3})),
            "<fdt:Alarm alarmType=\"High\"><StaticValue staticValue=\"3\"/></fdt:Alarm>");
  EXPECT_EQ(converter.xmlChannelConvertRequest(std::make_shared<DDDataItemList>()), "");
  EXPECT_EQ(converter.xmlChannelConvertReply(std::make_shared<DDDataItemList>()), "<Reply></Reply>");
  EXPECT_EQ(converter.xmlChannelConvertResponseCodes(std::make_shared<DDResponseCodeList>()), "");
  EXPECT_EQ(converter.xmlChannelConvertReadCommand(Command("read_pv")),
            "<ReadCommand commandNumber=\"1\"><Reply><fdt:ChannelReference idref=\"pv_unit\"/><fdt:ChannelReference "
            "idref=\"pv\"/><ResponseCodes><fdt:EnumeratorEntry index=\"5\" name=\"Too few data bytes\"/>"
            "</ResponseCodes></Reply><ResponseCodes><fdt:EnumeratorEntry index=\"8\" name=\"Warning &amp; more\" "
            "descriptor=\"help\"/></ResponseCodes></ReadCommand>");
  EXPECT_EQ(converter.xmlChannelConvertWriteCommand(Command("write_range")),
            "<WriteCommand commandNumber=\"35\"><Request><fdt:ChannelReference idref=\"pv_unit\"/></Request>"
            "<Reply><ResponseCodes><fdt:EnumeratorEntry index=\"5\" name=\"Too few data bytes\"/>"
            "</ResponseCodes></Reply></WriteCommand>");
}

TEST_F(ChannelDocumentTest, ChannelDocumentsOfAVariableAndItsUnit) {
  auto pv = bench.Kernel->GetVariable(testing::KernelTestBench::Var("pv"));
  const std::string variable = converter.xmlChannelConvertFDTChannelVariable(pv, "T<1", "PV_ID", -1);
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(variable)) << variable;
  EXPECT_THAT(variable, HasSubstr("<Variable name=\"pv\"><fdt:Unit><fdt:ChannelReference idref=\"pv_unit\"/>"));
  EXPECT_EQ(Attribute(variable, "fdt:tag"), "T&lt;1");
  EXPECT_EQ(Attribute(variable, "byteLength"), "4");
  EXPECT_EQ(Attribute(variable, "protectedByChannelAssignment"), "-1");
  EXPECT_EQ(Attribute(variable, "vendor"), "THORNVALE");

  auto unit = bench.Kernel->GetVariable(testing::KernelTestBench::Var("pv_unit"));
  const std::string units = converter.xmlChannelConvertFDTChannelUnit(unit, "pv", "T1", "UNIT_ID", 0);
  EXPECT_NO_THROW(xml.SetXmlStream(units)) << units;
  EXPECT_THAT(units, HasSubstr("<Variable name=\"pv_unit\" unitOf=\"pv\"><fdt:EnumeratorEntries>"));
  EXPECT_EQ(Attribute(units, "dataType"), "byte");
  EXPECT_EQ(Attribute(units, "protectedByChannelAssignment"), "0");
}

}  // namespace
}  // namespace qv
