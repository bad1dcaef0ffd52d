#include <gtest/gtest.h>

#include "Lib/documents/tests/ConverterTestSupport.h"
#include "platform/xml/XmlDocument.h"

namespace qv {
namespace {

using testing::AddBit;
using testing::MakeVariable;

constexpr const char* kHeader =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMAuditTrailSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<AuditTrailEvent>";

class AuditTrailTest : public testing::ConverterFixture {};

TEST_F(AuditTrailTest, FunctionEvent) {
  EXPECT_EQ(converter.xmlAUTFunctionEvents("Upload & Download"),
            std::string(kHeader) + "<AuditTrailFunctionEvent fdt:display=\"Upload &amp; Download\"/></AuditTrailEvent></FDT>");
}

TEST_F(AuditTrailTest, DeviceVariableEventWithoutOldValue) {
  auto v = MakeVariable("damping", 0, Variant(2.0f));
  v->SetConstantUnit("s");
  v->MutableTypeInfo()->SetDisplayFormat("4.1f");
  v->SetErrorCode(3);
  v->SetErrorText("busy");
  const std::string status = "<fdt:StatusInformation><fdt:EnumeratorEntry index=\"3\" name=\"Error3\" descriptor=\"busy\"/></fdt:StatusInformation>";
  EXPECT_EQ(converter.xmlAUTDeviceVariableEvents(v, "Upload\\Damping", Variant(2.5f)),
            std::string(kHeader) + "<AuditTrailVariableEvent fdt:name=\"Upload\\Damping\" fdt:descriptor=\"Device\"><ChangedFrom>"
            "<AuditTrailVariable  fdt:display=\"\" fdt:statusFlag=\"error\">" + status + "</AuditTrailVariable></ChangedFrom>"
            "<ChangedTo><AuditTrailVariable  fdt:display=\" 2.5\" fdt:statusFlag=\"error\"><fdt:Unit writeAccess=\"1\">"
            "<fdt:EnumeratorVariable><fdt:Variable><fdt:EnumeratorEntry index=\"251\" name=\"s\"/></fdt:Variable></fdt:EnumeratorVariable>"
            "</fdt:Unit>" + status + "</AuditTrailVariable></ChangedTo></AuditTrailVariableEvent></AuditTrailEvent></FDT>");
  // an Empty old value counts as missing
  EXPECT_EQ(converter.xmlAUTDeviceVariableEvents(v, "", Variant(2.5f), Variant()),
            converter.xmlAUTDeviceVariableEvents(v, "", Variant(2.5f), Variant::Missing()));
  EXPECT_NE(converter.xmlAUTInstanceVariableEvents(v, "", Variant(1.0f), Variant(2.0f)).find(
                "fdt:name=\"damping\" fdt:descriptor=\"Instance\""),
            std::string::npos);
  EXPECT_NE(converter.xmlAUTInstanceVariableEvents(v, "a/b", Variant(1.0f)).find("fdt:name=\"a&#47;b\""), std::string::npos);
}

TEST_F(AuditTrailTest, BitSetsAndPasswords) {
  auto bits = MakeVariable("status", 5, Variant(1));
  AddBit(bits, 1, "|en|A|de|Aa");
  AddBit(bits, 2, "B");
  AddBit(bits, 4, "C");
  EXPECT_NE(converter.xmlAUTAuditTrailVariable(bits, Variant(1)).find("fdt:display=\"C:off | B:off | |en|A|de|Aa:on\""),
            std::string::npos);
  for (auto [name, type] : {std::pair{"code", 9}, std::pair{"Service_PassWord", 8}, std::pair{"user_passwd", 7}}) {
    auto secret = MakeVariable(name, type, Variant("1234"));
    const std::string event = converter.xmlAUTDeviceVariableEvents(secret, "", Variant("5678"), Variant("1234"));
    EXPECT_EQ(event.find("1234"), std::string::npos) << name;
    EXPECT_EQ(event.find("5678"), std::string::npos) << name;
    EXPECT_NE(event.find("fdt:display=\"********\""), std::string::npos) << name;
  }
  auto doc = XmlDocument::Create();
  EXPECT_TRUE(doc->LoadXml(converter.xmlAUTDeviceVariableEvents(bits, "x", Variant(3), Variant(0))));
}

}  // namespace
}  // namespace qv
