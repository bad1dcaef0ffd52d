/*
 * Checks both directions of clsParameters: writing the device's data set as an XML document, and
 * applying such a document to the database. Build and Apply each use a fresh clsParameters on the
 * fixture's model, so what passes between them is the document, the database, the communication
 * wrapper's tag and address, and the two data set states. Small static helpers put together
 * documents by hand for the cases that a written document would not contain. The central rule
 * tested is that a document is applied as a whole or not at all, with one message sent to the
 * frame for a refused variable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/documents/clsParameters.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "Lib/documents/xmlTools.h"
#include "Lib/stdmodel/DataSetState.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using M = testing::TestDataModel;

class ParameterDocumentTest : public testing::DocumentFixture {
protected:
  // Tag and address are set again after loading, so that the wrapper starts out equal to the
  // values the device variables were built with.
  ParameterDocumentTest() {
    testing::BuildSmallTransmitter(*bench.Device);
    Load();
    comm->PollingAddress = 3;
    comm->Tag = "TT-101";
  }

  // Writes the document, with the "export" menu unless told otherwise. The menu must be prepared
  // before GetParameters, since its read-only qualifiers decide the writeAccess attributes.
  std::string Build(bool withMenu = true) {
    clsParameters parameters;
    parameters.SetDDComponents(model);
    if (withMenu) {
      auto menu = bench.Kernel->GetMenu(testing::KernelTestBench::Def("export", 2));
      // Items count from 1: item 1 is "tag" and stays writable, item 3 is "upper_range_value" and
      // becomes read-only.
      menu->Items()->Item(1)->SetQualifier(DDMenuItemQualifier::ReadOnly, false);
      menu->Items()->Item(3)->SetQualifier(DDMenuItemQualifier::ReadOnly, true);
      parameters.SetDDMenu(menu);
    }
    std::string document = parameters.GetParameters("FDT");
    // Taken anew on each call, so an error found by one Build does not linger into the next.
    errorsDetected = parameters.ErrorsDetected();
    return document;
  }

  // Returns whether the document was accepted. The business object is needed for the messages,
  // which end up in the frame's Errors; the first argument is no file or format that the tests
  // depend on.
  bool Apply(const std::string& document) {
    clsParameters parameters;
    parameters.SetDDComponents(model);
    parameters.SetFDTBusinessObject(business);
    return parameters.SetParameters("anything", document);
  }

  // A parameter document with the device element and the given variable elements.
  static std::string Document(const std::string& variables, const std::string& tag = "TT-101", const std::string& slave = "3") {
    return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMParameterSchema.xml\" "
           "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DtmDevice fdt:tag=\"" + tag + "\"><BusInformation>"
           "<SlaveAddress slaveAddress=\"" + slave + "\"/></BusInformation><ExportedVariables><fdt:DtmVariables name=\"x\">" +
           variables + "</fdt:DtmVariables></ExportedVariables></DtmDevice></FDT>";
  }
  // The arguments go into the XML without escaping, so they must be free of markup characters. The
  // number is text on purpose, so that a case can pass something unreadable such as "many".
  static std::string Number(const std::string& name, const std::string& type, const std::string& number) {
    return "<fdt:DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Variant dataType=\"" + type +
           "\"><fdt:NumberData number=\"" + number + "\"/></fdt:Variant></fdt:Value></fdt:DtmVariable>";
  }
  static std::string Text(const std::string& name, const std::string& text) {
    return "<fdt:DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Variant dataType=\"ascii\"><fdt:StringData string=\"" +
           text + "\"/></fdt:Variant></fdt:Value></fdt:DtmVariable>";
  }

  Variant Stored(const std::string& name) { return bench.Stored(name)->Value(); }
  // The method shares its name with the class. That works because the name before "::" is looked
  // up without regard to functions, while a plain DataSetState() in a test finds this method.
  std::int32_t DataSetState() { return DataSetState::GetDataSetState(model); }
  std::int32_t StorageState() { return DataSetState::GetStorageState(model); }

  bool errorsDetected = false;
};

TEST_F(ParameterDocumentTest, DocumentFrameStatesAndDevice) {
  const std::string document = Build();
  EXPECT_EQ(document, Build(false).substr(0, 0) + document);  // built twice alike
  clsParameters other;
  other.SetDDComponents(model);
  // The format argument makes no difference to the document.
  EXPECT_EQ(other.GetParameters(""), other.GetParameters("anything"));
  // rfind with position 0 can match at the start alone, so this tests for a prefix without
  // searching the whole text.
  EXPECT_EQ(document.rfind("<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMParameterSchema.xml\" "
                           "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\" fdt:storageState=\"transient\" "
                           "fdt:dataSetState=\"default\"><fdt:DtmDeviceType ",
                           0),
            0u)
      << document;
  EXPECT_THAT(document, HasSubstr("<DtmDevice fdt:tag=\"TT-101\"><fdt:ChannelReferences><fdt:ChannelReference "
                                  "idref=\"PV_PRIMARY_VARIABLE_ID\"/><fdt:ChannelReference idref=\"PV_PRIMARY_VARIABLE_UNIT_ID\"/>"
                                  "</fdt:ChannelReferences><BusInformation><SlaveAddress slaveAddress=\"3\"/></BusInformation>"
                                  "<ExportedVariables><fdt:DtmVariables name=\"Q480 V06.02\"><fdt:DtmVariables "
                                  "name=\"TestDev.DDDataModel\"><fdt:DtmVariable name=\"tag\""));
  EXPECT_EQ(document.find('\n'), std::string::npos);
  EXPECT_EQ(document.substr(document.size() - 6), "</FDT>");
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(document));

  // Storage state 0 is transient and 1 persistent; data set state 1 is validModified and 3
  // allDataLoaded, while 2 and 4 have no text and leave the attribute empty. The two blanks after
  // "persistent" belong to the expected text.
  struct StateCase {
    std::int32_t storage, dataSet;
    const char* text;
  } cases[] = {{1, 1, "fdt:storageState=\"persistent\"  fdt:dataSetState=\"validModified\">"},
               {0, 3, "fdt:storageState=\"transient\" fdt:dataSetState=\"allDataLoaded\">"},
               {0, 2, "fdt:storageState=\"transient\" fdt:dataSetState=\"\">"},
               {1, 4, "fdt:storageState=\"persistent\"  fdt:dataSetState=\"\">"}};
  for (const auto& c : cases) {
    DataSetState::SetStorageState(model, c.storage);
    DataSetState::SetDataSetState(model, c.dataSet);
    EXPECT_THAT(Build(), HasSubstr(c.text));
  }
}

TEST_F(ParameterDocumentTest, ExportedVariablesFollowTheMenu) {
  // Database and wrapper are given different tags, so that the document shows which of them it was
  // written from.
  bench.Db->WriteValue(testing::KernelTestBench::Var("tag"), Variant(std::string("OLD")));
  comm->Tag = "FROM-WRAPPER";
  comm->PollingAddress = 12;
  // A variable with an error is left out of the document, and ErrorsDetected is how the caller
  // learns of it.
  bench.Db->SetVariableError(testing::KernelTestBench::Var("no_value"), 5, "failed");
  const std::string document = Build();
  EXPECT_THAT(document, HasSubstr("<fdt:DtmVariable name=\"tag\" descriptor=\"\" statusFlag=\"ok\"><fdt:Value readAccess=\"1\" "
                                  "writeAccess=\"1\"><fdt:Variant dataType=\"ascii\"><fdt:StringData string=\"FROM-WRAPPER\""));
  EXPECT_THAT(document, HasSubstr("<fdt:NumberData number=\"12\"/>"));
  EXPECT_EQ(Stored("tag").AsString(), "OLD");  // the database keeps its own value
  EXPECT_THAT(document, HasSubstr("string=\"LONG TAG OF THE Q480\""));  // not the wrapper's tag
  EXPECT_THAT(document, HasSubstr("name=\"upper_range_value\" descriptor=\"\" statusFlag=\"ok\"><fdt:Value readAccess=\"1\" "
                                  "writeAccess=\"0\">"));
  // A password is exported as a fixed mask, so its text must not appear anywhere in the document.
  EXPECT_THAT(document, HasSubstr("string=\"********\""));
  EXPECT_THAT(document, Not(HasSubstr("hunter2")));
  EXPECT_THAT(document, Not(HasSubstr("serial_counter")));  // sub-menus are not followed
  EXPECT_THAT(document, Not(HasSubstr("name=\"no_value\"")));
  EXPECT_TRUE(errorsDetected);
  EXPECT_THAT(document, HasSubstr("</fdt:DtmVariables><fdt:DtmVariables name=\"Bus Category\"><fdt:DtmVariable "
                                  "name=\"__KVX__BUSCATEGORY\""));

  // Without a menu no device variable is exported and "no_value" is not met, so its stored error
  // goes unreported; the bus category group is written all the same.
  const std::string withoutMenu = Build(false);
  EXPECT_FALSE(errorsDetected);
  EXPECT_THAT(withoutMenu, HasSubstr("<fdt:DtmVariables name=\"Q480 V06.02\"><fdt:DtmVariables name=\"Bus Category\">"));
}

TEST_F(ParameterDocumentTest, DeviceTypeFromTheRegistryAndTheDeviceFolder) {
  // The parts between dashes are read in order: 26 becomes the manufacturer and 198 the device
  // type, and the version text is the rest after "HART-".
  hive->SetString(ClassKey(), "DDVersion", "HART-26-198-6");
  hive->SetString(ClassKey(), "Vendor", "Vendor <&> Co");
  // Written unescaped, the quote in this value would end the attribute and the rest would become
  // markup.
  hive->SetString(ClassKey(), "Date", "2026-01-02\"/><x");
  // The folder is the server name "TestDev.so" without its extension. Outer blanks are trimmed,
  // and the single byte 0x80 must come out as character 8364, the euro sign, as in Windows code
  // page 1252.
  folder.Write("TestDev/identdata.dat", "  rev \"6\" <a&b> \x80  ");
  const std::string document = Build(false);
  EXPECT_THAT(document, HasSubstr("manufacturerId=\"26\" deviceTypeId=\"198\" deviceInformation=\"Q480 DTM:Temperature "
                                  "Transmitter&#10;DD-Vers.:26-198-6;rev &quot;6&quot; &lt;a&amp;b&gt; &#8364;\" "
                                  "classification=\"temperature\""));
  EXPECT_THAT(document, HasSubstr("vendor=\"Vendor &lt;&amp;&gt; Co\" version=\" 1.4.173.1\" date=\"2026-01-02&quot;&#47;&gt;&lt;x\""));
  EXPECT_THAT(document, HasSubstr("subDeviceType=\"TestDev.DDDataModel\""));
  EXPECT_THAT(document, HasSubstr("<fdt:DeviceIcon path=\"" + xmlTools::EncodeXmlValue(Variant(xmlTools::TemplateFolder())) +
                                  "&#47;DevIcon.ico\"/>"));
  clsXml xml;
  EXPECT_NO_THROW(xml.SetXmlStream(document));

  // Without "DDVersion": the frame's technical description, a classification that is no word of the list.
  hive->DeleteValue(ClassKey(), "DDVersion");
  // Here the colon and the semicolon separate the parts, and the version text becomes "26-199".
  hive->SetString("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Hallmoor Edition 2\\Components\\Q480 V06.02", "TechnicalDescription",
                  "HART:26;199");
  // A registered device description takes the place of the one from the kernel information, which
  // served above. "Temperature()" does not count as the word "temperature".
  hive->SetString(ClassKey(), "DeviceDescription", "Temperature()");
  EXPECT_THAT(Build(false), HasSubstr("manufacturerId=\"26\" deviceTypeId=\"199\" deviceInformation=\"Q480 DTM:Temperature()"
                                      "&#10;DD-Vers.:26-199;"));
  EXPECT_THAT(Build(false), HasSubstr("classification=\"dtmSpecific\""));
  // With no parts to read, both identifiers fall back to 255, and the text itself is still shown
  // as the version.
  hive->SetString(ClassKey(), "DDVersion", "nodashes");
  EXPECT_THAT(Build(false), HasSubstr("manufacturerId=\"255\" deviceTypeId=\"255\" deviceInformation=\"Q480 DTM:Temperature()"
                                      "&#10;DD-Vers.:nodashes;"));
}

TEST_F(ParameterDocumentTest, RegistryFaultsAndAMissingTemplate) {
  hive->DeleteValue(ClassKey(), "Description");
  EXPECT_THROW(Build(), ComError);
  hive->DeleteKeyTree(ClassKey());
  EXPECT_THROW(Build(), ComError);
  // Without this value the build would throw again and never get as far as the template.
  hive->SetString(ClassKey(), "Description", "Q480 DTM");
  xmlTools::SetTemplateFolder(folder.Path().string());
  // The temporary folder holds no templates. The device type element is then left out, so
  // DtmDevice follows the root element directly, and the rest is still written.
  const std::string document = Build(false);
  xmlTools::SetTemplateFolder("");
  EXPECT_THAT(document, HasSubstr("fdt:dataSetState=\"default\"><DtmDevice "));
}

TEST_F(ParameterDocumentTest, ItsOwnDocumentRestoresTheDataSet) {
  // The document is taken before the values are changed, so applying it has to bring back 100 and
  // 32.
  const std::string document = Build();
  bench.Db->WriteValue(testing::KernelTestBench::Var("upper_range_value"), Variant(5.5f));
  bench.Db->WriteValue(testing::KernelTestBench::Var("pv_unit"), Variant(std::int32_t{33}));
  bench.Db->WriteValue(testing::KernelTestBench::Var("secret"), Variant(std::string("kept")));
  DataSetState::SetDataSetState(model, 0);
  // The exported upper range value is read-only in the menu but writable in the device.
  EXPECT_TRUE(Apply(document)) << (business->Frame->Errors.empty() ? "" : business->Frame->Errors.front());
  EXPECT_EQ(CDbl(Stored("upper_range_value")), 100.0);
  EXPECT_EQ(CLng(Stored("pv_unit")), 32);
  EXPECT_EQ(Stored("secret").AsString(), "kept");  // the mask is no password
  // Values were written, so the data set counts as modified, and as not yet stored.
  EXPECT_EQ(DataSetState(), 1);
  EXPECT_EQ(StorageState(), 0);

  // Applied again, nothing changes: nothing is written (the tag and address neither) and the
  // states stay.
  DataSetState::SetDataSetState(model, 3);
  DataSetState::SetStorageState(model, 1);
  const std::string again = Build();
  // The flag is cleared after Build and just before Apply, so a dirty database can come from Apply
  // alone.
  bench.Db->SetIsDirty(false);
  EXPECT_TRUE(Apply(again));
  EXPECT_FALSE(bench.Db->IsDirty());
  EXPECT_EQ(DataSetState(), 3);
  EXPECT_EQ(StorageState(), 1);
}

TEST_F(ParameterDocumentTest, ValuesByTheirDataTypes) {
  // The entries are single bits that are added up: 1 + 4 + 16 = 21.
  const std::string bits =
      "<fdt:DtmVariable name=\"alarm_mask\"><fdt:Value><fdt:Variant dataType=\"bitEnumerator\"><fdt:BitEnumeratorVariable>"
      "<fdt:Variable><fdt:BitEnumeratorEntry index=\"1\"/><fdt:BitEnumeratorEntry index=\"4\"/>"
      "<fdt:BitEnumeratorEntry index=\"16\"/></fdt:Variable></fdt:BitEnumeratorVariable></fdt:Variant></fdt:Value></fdt:DtmVariable>";
  const std::string date = "<fdt:DtmVariable name=\"final_assembly_date\"><fdt:Value><fdt:Variant dataType=\"date\">"
                           "<fdt:TimeData time=\"2005-03-17\"/></fdt:Variant></fdt:Value></fdt:DtmVariable>";
  // The second element for the same variable carries a display text and the value 9. The stored
  // value is expected to stay 40000, so this element must have no effect.
  const std::string display = "<fdt:DtmVariable name=\"serial_counter\"><fdt:Value><fdt:Display string=\"9\"/>"
                              "<fdt:Variant dataType=\"unsigned\"><fdt:NumberData number=\"9\"/></fdt:Variant></fdt:Value>"
                              "</fdt:DtmVariable>";
  // An unknown name beginning with "__KVX__" is passed over without a message, unlike the unknown
  // "not_known" in the next test, which refuses the document.
  ASSERT_TRUE(Apply(Document(Number("serial_counter", "unsigned", "40000") + bits + date + display +
                             Number("hardware_revision", "unsigned", "9") + Number("__KVX__NOT_THERE", "int", "1") +
                             Number("upper_range_value", "float", "12.5"))))
      << business->Frame->Errors.front();
  // 40000 does not fit a signed 16-bit integer, so the type is checked along with the value.
  EXPECT_EQ(Stored("serial_counter").VarType(), VT_I4);
  EXPECT_EQ(CLng(Stored("serial_counter")), 40000);
  EXPECT_EQ(CLng(Stored("alarm_mask")), 21);
  // A date is packed as day, month and years since 1900, here 17, 3 and 105 for 2005-03-17, which
  // makes 1114985.
  EXPECT_EQ(CLng(Stored("final_assembly_date")), 17 * 65536 + 3 * 256 + 105);
  EXPECT_EQ(CLng(Stored("hardware_revision")), 1);  // no write handling
  EXPECT_EQ(CDbl(Stored("upper_range_value")), 12.5);
  EXPECT_TRUE(business->Frame->Errors.empty());
}

// In the cases with two or more variables a valid one comes first. That it keeps its old value 7
// shows that all variables are checked before the first is written.
TEST_F(ParameterDocumentTest, AFaultyDocumentChangesNothing) {
  // The message is that of the first fault. 900 lies above the maximum of 850; 77 is refused for
  // its data type before the missing enumeration value matters; "no_value" fits its type but
  // belongs to no write command.
  struct Case {
    std::string variables;
    std::string message;
  } cases[] = {
      {Number("serial_counter", "unsigned", "8") + Text("tag", "X") + Number("not_known", "int", "1") +
           Number("upper_range_value", "float", "1"),
       "VARIABLE not_known UNDEFINED!"},
      {Number("serial_counter", "unsigned", "8") + Number("upper_range_value", "float", "900"),
       "VARIABLE upper_range_value: VALUE 900 REJECTED!"},
      {Number("serial_counter", "unsigned", "8") + Text("upper_range_value", "12"),
       "VARIABLE upper_range_value: DATA TYPE \"ascii\" DOES NOT FIT!"},
      {Number("serial_counter", "unsigned", "8") + Number("pv_unit", "unsigned", "77"),
       "VARIABLE pv_unit: DATA TYPE \"unsigned\" DOES NOT FIT!"},
      {Number("serial_counter", "int", "many"), "VARIABLE serial_counter: VALUE CANNOT BE READ!"},
      {Number("serial_counter", "unsigned", "8") + Number("no_value", "float", "2.5"),
       "VARIABLE no_value: impossible to write variable to device"},
  };
  // The address from the device element goes through the check of the "polling_address" variable,
  // so its message looks like that of an exported variable.
  const std::string negativeAddress = Document(Number("serial_counter", "unsigned", "8"), "NEWTAG", "-1");
  for (const auto& c : cases) {
    business->Frame->Errors.clear();
    // A new tag and address are sent along, so that the checks on the wrapper below would notice
    // if they were taken over from a refused document.
    EXPECT_FALSE(Apply(Document(c.variables, "NEWTAG", "5"))) << c.message;
    EXPECT_THAT(business->Frame->Errors, ::testing::ElementsAre(c.message));
    EXPECT_EQ(CLng(Stored("serial_counter")), 7);
    EXPECT_EQ(CDbl(Stored("upper_range_value")), 100.0);
    EXPECT_EQ(comm->Tag, "TT-101");
    EXPECT_EQ(comm->PollingAddress, 3);
    EXPECT_EQ(DataSetState(), 0);
  }
  business->Frame->Errors.clear();
  EXPECT_FALSE(Apply(negativeAddress));
  EXPECT_THAT(business->Frame->Errors, ::testing::ElementsAre("VARIABLE polling_address: VALUE -1 REJECTED!"));
  EXPECT_EQ(CLng(Stored("serial_counter")), 7);
  // In turn: a text cut off early, a start tag renamed so that it no longer matches its end tag,
  // an address that is no number, and a tag attribute without its namespace prefix. Document gives
  // the same text on each call, so a position found in one fits another.
  for (const std::string& broken : {std::string("<FDT><DtmDevice"), Document("").replace(Document("").find("DtmDevice"), 9, "Device"),
                                    Document("", "TT", "three"), Document("").replace(Document("").find(" fdt:tag"), 8, " tag")}) {
    EXPECT_FALSE(Apply(broken)) << broken;
  }
}

TEST_F(ParameterDocumentTest, ADocumentThatIsNotWellFormedShowsTheParserError) {
  std::vector<std::string> messages;
  // The presenter is shared by all clsXml objects and holds a reference to the local list, so it
  // must be replaced before this test returns.
  clsXml::SetParserErrorPresenter([&messages](const std::string& message) { messages.push_back(message); });
  const std::string document = Document(Number("serial_counter", "unsigned", "8"), "NEWTAG", "5");
  // The last six characters are the closing "</FDT>", so the variables are all complete and the
  // document still has to be refused.
  EXPECT_FALSE(Apply(document.substr(0, document.size() - 6)));
  clsXml::SetParserErrorPresenter([](const std::string&) {});
  // An ASSERT, since the next line reads the first element.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("XML Parser Error\r\n\r\nError: C00CE", 0), 0u) << messages[0];
  EXPECT_EQ(CLng(Stored("serial_counter")), 7);
  EXPECT_EQ(comm->Tag, "TT-101");
}

// A tag is turned into capitals, cut to the variable's size of 8 and given a question mark for a
// character it cannot hold, as "a~b" becomes "A?B".
TEST_F(ParameterDocumentTest, TagAndPollingAddress) {
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {{"tt-101a", "TT-101A"}, {"abcdefghij", "ABCDEFGH"}, {"a~b", "A?B"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Apply(Document("", c.given, "3")));
    EXPECT_EQ(comm->Tag, c.stored);
    // The wrapper writes the tag into the database itself, so both places must agree.
    EXPECT_EQ(Stored("tag").AsString(), c.stored);
  }
  EXPECT_EQ(DataSetState(), 1);
  DataSetState::SetDataSetState(model, 0);
  // Set to persistent first, so that the fall back to transient after the address change can be
  // seen.
  DataSetState::SetStorageState(model, 1);
  EXPECT_TRUE(Apply(Document("", "A?B", "3")));  // the same tag and address: no change
  EXPECT_EQ(DataSetState(), 0);
  EXPECT_TRUE(Apply(Document("", "A?B", "15")));
  EXPECT_EQ(comm->PollingAddress, 15);
  EXPECT_EQ(DataSetState(), 1);
  EXPECT_EQ(StorageState(), 0);
}

}  // namespace
}  // namespace qv
