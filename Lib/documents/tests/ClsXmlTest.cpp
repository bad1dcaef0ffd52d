#include <gtest/gtest.h>

#include "Lib/common/tests/TempRegistry.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/clsXml.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {
namespace {

constexpr const char* kDeviceType =
    "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<fdt:DtmDeviceType subDeviceType=\"TxDevDesc.Q480\" fdt:nodeId=\"n1\"/>"
    "<GUIs><GUI functionID=\"1\" name=\"one\"/><GUI functionID=\"2\" name=\"two\"/></GUIs><!--c-->"
    "</FDT>";

class ClsXmlTest : public ::testing::Test {
protected:
  void SetUp() override {
    clsXml::SetParserErrorPresenter([this](const std::string& message) { messages.push_back(message); });
    xml.SetSchemaPath("/schemas");
    xml.SetXmlStream(kDeviceType);
  }
  void TearDown() override { clsXml::SetParserErrorPresenter([](const std::string&) {}); }

  clsXml xml;
  std::vector<std::string> messages;
};

TEST_F(ClsXmlTest, FindsElementsAndAttributes) {
  std::shared_ptr<XmlNode> root;
  auto element = xml.GetFirstElement("", root);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->nodeName(), "FDT");
  EXPECT_TRUE(root == xml.DomObj());
  EXPECT_EQ(xml.GetInformation("FDT/fdt:DtmDeviceType/subDeviceType", nullptr), "TxDevDesc.Q480");
  EXPECT_EQ(xml.GetInformation("FDT/fdt:DtmDeviceType/fdt:nodeId", nullptr), "n1");
  EXPECT_EQ(xml.GetInformation("subDeviceType", nullptr), "");  // no path and no root: no element
  auto deviceType = xml.GetFirstElement("FDT/fdt:DtmDeviceType", root);
  EXPECT_EQ(xml.GetInformation("subDeviceType", deviceType), "TxDevDesc.Q480");
  EXPECT_EQ(xml.GetInformation("FDT/fdt:DtmDeviceType/missing", nullptr, "dflt"), "");
  EXPECT_EQ(xml.FindElements("GUI")->length(), 2);
  auto second = xml.SearchNodeWithAttrValue("*/GUIs/GUI", "functionID", "2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->getAttribute("name"), "two");
  EXPECT_FALSE(xml.SearchNodeWithAttrValue("*/GUIs/GUI", "functionID", "3"));
  EXPECT_FALSE(xml.SearchNodeWithAttrValue("nothing/here", "functionID", "1"));
  EXPECT_FALSE(xml.SearchNodeWithAttrValue("[[bad", "functionID", "1"));
  auto first = xml.FindElements("GUI")->item(0);
  EXPECT_EQ(xml.GetNextElement(first)->getAttribute("name"), "two");
  auto guis = xml.GetFirstElement("FDT/GUIs", root);
  EXPECT_THROW(xml.GetNextElement(guis), ComError);  // a comment follows
  EXPECT_TRUE(messages.empty());
}

TEST_F(ClsXmlTest, ADocumentThatIsNotWellFormedIsReportedOnceAndFails) {
  try {
    xml.SetXmlStream("<FDT><a></FDT>");
    FAIL();
  } catch (const ComError& e) {
    EXPECT_EQ(e.Number(), E_FAIL);
    EXPECT_EQ(e.Description(), "");
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("XML Parser Error\r\n\r\nError: C00CE", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("\r\nDesc: "), std::string::npos);
}

class CXMLTesterTest : public testing::TempRegistryTest {};

TEST_F(CXMLTesterTest, TracesOnlyWhenSwitchedOnAndTheDocumentDoesNotLoad) {
  auto tracer = std::make_shared<testing::RecordingDebugTracer>();
  {
    CXMLTester off;
    off.Init("/schemas", tracer);
    off.Test("<broken", "IDtm_GetFunctions result");
    EXPECT_TRUE(off.IsInitialized());
  }
  EXPECT_TRUE(tracer->Lines.empty());

  hive_->SetDword("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\FDT12", "ValidateXmlDocuments", 1);
  CXMLTester on;
  EXPECT_FALSE(on.IsInitialized());
  on.Test("<broken", "before Init");
  on.Init("/schemas", tracer);
  on.Test("<FDT/>", "IDtmParameter_GetParameters result");
  EXPECT_TRUE(tracer->Lines.empty());
  on.Test("<FDT>\n<a></FDT>", "IDtmParameter_GetParameters result");
  ASSERT_EQ(tracer->Lines.size(), 1u);
  EXPECT_EQ(tracer->Lines[0].rfind("TraceText|-2|XML Document Validation Failed:\r\nDocument: "
                                   "IDtmParameter_GetParameters result\r\nError: ", 0), 0u);
  EXPECT_NE(tracer->Lines[0].find(" at Line 2\r\n<FDT>\n<a></FDT>"), std::string::npos) << tracer->Lines[0];
  on.DisConnect();
  on.Test("<broken", "after DisConnect");
  EXPECT_EQ(tracer->Lines.size(), 1u);
  EXPECT_TRUE(on.IsInitialized());
}

}  // namespace
}  // namespace qv
