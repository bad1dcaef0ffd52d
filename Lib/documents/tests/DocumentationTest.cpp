/*
 * Checks the XML text that clsDocumentation makes for printing, along with the trend page, the
 * templates and the functions registered under the class's key. The fixture fills the device,
 * loads the database and hands the model and the business object to one documentation object,
 * which the tests then ask for documents. Several tests parse the result with clsXml first and
 * then search it for exact fragments, so attribute order and carriage returns count. Progress is
 * read from the recording frame, which adds up the calls of a whole test until it is cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/documents/clsDocumentation.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "Lib/documents/xmlTools.h"
#include "platform/automation/OleDate.h"

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class DocumentationTest : public testing::DocumentFixture {
protected:
  // Variables and menus go into the device before Load, so that the loaded database knows them.
  // The menu "loop" names itself as its second item, to prove that following menus comes to an
  // end.
  DocumentationTest() {
    testing::BuildSmallTransmitter(*bench.Device);
    auto& d = *bench.Device;
    d.AddVariable("invalid", DDTypeCode::Float, Variant(1.0f))->SetValidity(false);
    d.AddMenu("loop", "Loop|de|Schleife", {{"serial_counter", 0}, {"loop", 2}, {"sub", 2}});
    Load();
    hive->SetString(ClassKey(), "DeviceDescription", "Pressure sensor");
    hive->SetDword(ClassKey(), "ManufacturerID", 26);
    documentation.SetComponentModel(model);
    documentation.SetModelProvider(business);
  }

  // Menus are taken from the kernel, variables from the database, so a variable's entry carries
  // what was last stored there.
  DDObjectPtr Entry(const std::string& name, std::int32_t kind) {
    if (kind == DDItemKind::Menu) return bench.Kernel->GetMenu(testing::KernelTestBench::Def(name, kind))->MakeObject();
    return bench.Db->ReadObject(testing::KernelTestBench::Def(name, kind));
  }

  clsDocumentation documentation;
};

TEST_F(DocumentationTest, HeaderAndVersionInformation) {
  const std::string document = documentation.GetDocumentation({Entry("serial_counter", 0)}, "Values");
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(document)) << document;
  // The classification comes from the registered "Pressure sensor" and the manufacturer from the
  // number 26; no device type is registered, and 255 is written for it.
  EXPECT_THAT(document, HasSubstr("title=\"Q480 DTM\" manufacturerId=\"26\" classification=\"pressure\" deviceTypeId=\"255\" "
                                  "description=\"Q480 DTM:Pressure sensor\" date=\"" + FormatIsoDate(Today()) + "\">"));
  EXPECT_THAT(document, HasSubstr("<fdt:VersionInformation name=\"Q480 V06.02\" vendor=\"THORNVALE\" version=\" 1.4.173.1\" "
                                  "descriptor=\"Temperature Transmitter\" date=\"" + FormatIsoDate(Today()) + "\"/>\r"
                                  "<DocumentVariables fdt:name=\"Values\">\r<DocumentVariable fdt:name=\"serial_counter\""));
  // A first word that is a known classification is written with a small first letter, as
  // AnalogInput becomes analogInput; an unknown word gives dtmSpecific.
  struct Case {
    const char* description;
    const char* classification;
  } cases[] = {{"AnalogInput card", "analogInput"}, {"", "dtmSpecific"}, {"Transmitter x", "dtmSpecific"}};
  for (const auto& c : cases) {
    hive->SetString(ClassKey(), "DeviceDescription", c.description);
    EXPECT_THAT(documentation.GetTrend("t", "f"), HasSubstr(std::string("classification=\"") + c.classification + "\""));
  }
  // The description value is required: without it the header cannot be made, although the key and
  // its other values are still there.
  hive->DeleteValue(ClassKey(), "Description");
  EXPECT_THROW(documentation.GetTrend("t", "f"), ComError);
  hive->DeleteKeyTree(ClassKey());
  // EXPECT_THROW would not show the error number, so the exception is caught by hand, and FAIL
  // ends the test if nothing is thrown.
  try {
    documentation.GetDocumentation({}, "x");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_FAIL);
  }
  EXPECT_EQ(business->Frame->Progress.back(), "Prepare printing data:|100|0");  // closed also on failure
}

TEST_F(DocumentationTest, VariablesWithTheirDisplayUnitRangesAndErrors) {
  // 5 is 1 + 4, so the descriptions of these two bits appear, joined by a bar, and "bit 16" does
  // not.
  bench.Db->WriteValue(testing::KernelTestBench::Var("alarm_mask"), Variant(std::int32_t{5}));
  auto urv = bench.Kernel->GetVariable(testing::KernelTestBench::Var("upper_range_value"));
  urv->SetConstantUnit("degC");
  urv->SetLabel("URV <x>");
  // Label and unit were set on the kernel's variable; they must be written to the database before
  // Entry can read them.
  bench.Db->WriteObject(urv->MakeObject());
  // Error -1 is expected in the document as -32769, which is -1 - 32768.
  bench.Db->SetVariableError(testing::KernelTestBench::Var("serial_counter"), -1, "no answer");
  const std::string document = documentation.GetDocumentation(
      {Entry("alarm_mask", 0), Entry("upper_range_value", 0), Entry("serial_counter", 0), Entry("invalid", 0)}, "All");
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(document)) << document;
  EXPECT_THAT(document, HasSubstr("<DocumentVariable fdt:name=\"alarm_mask\" fdt:descriptor=\"\" fdt:display=\"bit 1|bit 4\" "
                                  "fdt:statusFlag=\"ok\"></DocumentVariable>"));
  EXPECT_THAT(document, HasSubstr("<DocumentVariable fdt:name=\"URV &lt;x&gt;\""));
  EXPECT_THAT(document, HasSubstr("<fdt:Unit"));
  EXPECT_THAT(document, HasSubstr("<fdt:Ranges"));
  // A failed read is documented with its error, and the document goes on.
  EXPECT_THAT(document, HasSubstr("fdt:statusFlag=\"error\"><fdt:StatusInformation><fdt:EnumeratorEntry index=\"-32769\" "
                                  "name=\"Error-32769\" descriptor=\"no answer\"/></fdt:StatusInformation></DocumentVariable>"));
  EXPECT_THAT(document, Not(HasSubstr("\"invalid\"")));
  // Four entries give steps of 100 / (4 + 1) = 20. The left-out "invalid" still counts as a step,
  // and the closing call turns the display off.
  EXPECT_THAT(business->Frame->Progress,
              ElementsAre("Prepare printing data:|0|1", "Prepare printing data:|20|1", "Prepare printing data:|40|1",
                          "Prepare printing data:|60|1", "Prepare printing data:|80|1", "Prepare printing data:|100|0"));
}

TEST_F(DocumentationTest, MenusAndTheirTitles) {
  // Of a title with parts between bars, the first one is expected in the document.
  const std::string one = documentation.GetDocumentation({Entry("loop", 2)}, "Given|de|Gegeben");
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(one)) << one;
  // Its own title; the self-contained menu once; the sub-menu by its label.
  EXPECT_THAT(one, HasSubstr("\r<DocumentVariables fdt:name=\"Given\">\r<DocumentVariable fdt:name=\"serial_counter\""));
  EXPECT_THAT(one, HasSubstr("</DocumentVariable><DocumentVariables fdt:name=\"Sub\">\r<DocumentVariable "
                             "fdt:name=\"serial_counter\""));
  EXPECT_EQ(business->Frame->Progress.size(), 4u);  // 0, two variables, 100

  business->Frame->Progress.clear();
  const std::string two = documentation.GetDocumentation({Entry("sub", 2), Entry("tag", 0)}, "Both");
  EXPECT_NO_THROW(xml.SetXmlStream(two)) << two;
  EXPECT_THAT(two, HasSubstr("\r<DocumentVariables fdt:name=\"Both\">\r\n<DocumentVariables fdt:name=\"Sub\">\r"));
  EXPECT_THAT(two, HasSubstr("</DocumentVariables>\r\n<DocumentVariable fdt:name=\"tag\""));
  // Two entries give steps of 100 / 3, rounded to 33 and 67.
  EXPECT_THAT(business->Frame->Progress, ElementsAre("Prepare printing data:|0|1", "Prepare printing data:|33|1",
                                                     "Prepare printing data:|67|1", "Prepare printing data:|100|0"));
  documentation.SetDTMStyleForCompleteDocument("s");
  EXPECT_THAT(documentation.GetDocumentation({Entry("tag", 0)}, "x"),
              HasSubstr("</DocumentVariables><DTMStyleForCompleteDocument>s</DTMStyleForCompleteDocument>"
                        "<DTMSpecificXMLData></DTMSpecificXMLData>"));
}

TEST_F(DocumentationTest, TrendAndTemplates) {
  // Quotes, ampersands and also slashes must be escaped, in the title as well as in the path.
  const std::string trend = documentation.GetTrend("Trend \"1\"", "/tmp/a&b.bmp");
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(trend)) << trend;
  EXPECT_THAT(trend, HasSubstr("\r<DocumentVariables fdt:name=\"Trend &quot;1&quot;\">\r<GraphicReference "
                               "title=\"Trend &quot;1&quot;\" path=\"&#47;tmp&#47;a&amp;b.bmp\"/>\r</DocumentVariables>"));
  EXPECT_TRUE(business->Frame->Progress.empty());
  // The folder is set by a static call and not on the fixture, so it would outlast this test if it
  // were not set again at the end.
  xmlTools::SetTemplateFolder(folder.Path().string());
  folder.Write("Documentation.XML", "$(FDT)");
  EXPECT_EQ(documentation.GetTrend("t", "p").rfind("<fdt:VersionInformation", 0), 0u);
  // The new text must take effect at the next call, so a template may not be kept from an earlier
  // one.
  folder.Write("Documentation.XML", "<x t=\"$(TITLE)\"/>");
  EXPECT_EQ(documentation.GetTrend("t", "p"), "<x t=\"Q480 DTM\"/>");
  xmlTools::SetTemplateFolder("");
}

// A function is found by its FUNCTIONID, not by the name of its sub-key. The label, start object
// and online flag are results of the call and are checked after it has returned true.
TEST_F(DocumentationTest, RegisteredFunctions) {
  const std::string functions = ClassKey() + "\\Functions";
  hive->SetDword(functions + "\\A", "FUNCTIONID", 30000);
  hive->SetString(functions + "\\A", "LABEL", "Extra");
  hive->SetDword(functions + "\\A", "ONLINEUSE", 1);
  hive->SetString(functions + "\\A", "STARTOBJECT", "extra_menu");
  hive->SetDword(functions + "\\B", "FUNCTIONID", 30001);
  hive->SetString(functions + "\\B", "LABEL", "Other");
  hive->SetDword(functions + "\\B", "ONLINEUSE", 0);
  hive->SetString(functions + "\\B", "STARTOBJECT", "other_menu");
  hive->SetString(functions + "\\B", "STARTCONTROL", "Some.Control");
  std::string label, start;
  bool online = false;
  EXPECT_TRUE(FDTObjectsConst::GetRegisteredFunctions(30000, kClass, label, start, online));
  EXPECT_EQ(label, "Extra");
  EXPECT_EQ(start, "extra_menu");
  EXPECT_TRUE(online);
  EXPECT_TRUE(FDTObjectsConst::GetRegisteredFunctions(30001, kClass, label, start, online));
  // A registered start control is added to the start object in square brackets.
  EXPECT_EQ(start, "other_menu [Some.Control]");
  EXPECT_FALSE(online);
  EXPECT_FALSE(FDTObjectsConst::GetRegisteredFunctions(4, kClass, label, start, online));
  EXPECT_FALSE(FDTObjectsConst::GetRegisteredFunctions(30000, "Other.DDDataModel", label, start, online));
  hive->SetString(functions + "\\0", "LABEL", "no identifier");  // the first sub-key cannot be read
  // The sub-key without an identifier ends the search before "A" is reached, so 30000, found
  // above, is now missed.
  EXPECT_FALSE(FDTObjectsConst::GetRegisteredFunctions(30000, kClass, label, start, online));
}

}  // namespace
}  // namespace qv
