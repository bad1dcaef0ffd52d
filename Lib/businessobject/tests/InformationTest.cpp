// The information document: one device-type element for every registered device class whose
// kernel information exists, its values from the registry, the kernel information and the model's
// data files, escaped; and the status entry and command lookup other documents take from here.

#include <gtest/gtest.h>

#include <regex>

#include "Lib/businessobject/DeviceClassFiles.h"
#include "Lib/businessobject/TemplateFill.h"
#include "Lib/businessobject/tests/FunctionsFixture.h"
#include "Lib/documents/xmlTools.h"
#include "platform/com/errors/ComError.h"
#include "platform/fdt/FdtTypes.h"

namespace qv::testing {
namespace {

constexpr const char* kComponentsKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Hallmoor Edition 2\\Components\\Device";
// The element expected when the model folder has no bus category file.
const std::string kBusCategories =
    "<fdt:BusCategories><fdt:BusCategory busCategory=\"" + std::string(FdtProtocol::Hart) + "\"/></fdt:BusCategories>";

// Most tests here do not call Configure, because the information document is already answered in
// state 1. Registry values and model files can change between two calls, and the next document
// shows them.
class InformationTest : public FunctionsFixture {
protected:
  void SetUp() override {
    FunctionsFixture::SetUp();
    // This text supplies both the second part of the device information and the classification
    // "temperature" wherever the registry has no DeviceDescription.
    menus->Description = "Temperature transmitter";
  }

  // The attributes of the device-type elements, in document order.
  std::vector<std::map<std::string, std::string>> DeviceTypes(const std::string& document) {
    std::vector<std::map<std::string, std::string>> types;
    auto xml = XmlDocument::Create();
    if (!xml->LoadXml(document)) {
      ADD_FAILURE() << "not well-formed: " << document;
      return types;
    }
    const auto elements = xml->getElementsByTagName("fdt:DtmDeviceType");
    for (long i = 0; elements && i < elements->length(); ++i) {
      const auto element = std::dynamic_pointer_cast<XmlElement>(elements->item(i));
      std::map<std::string, std::string> attributes;
      for (const char* name : {"name", "subDeviceType", "manufacturerId", "deviceTypeId", "deviceInformation",
                               "classification"}) {
        // The dash marks a missing attribute, so that it is not mistaken for an empty one.
        attributes[name] = element->getAttribute(name).value_or("-");
      }
      // Looked up below the device type, since the document head has a version element of the same
      // name with other values.
      const auto version = std::dynamic_pointer_cast<XmlElement>(element->selectSingleNode("fdt:VersionInformation"));
      attributes["vendor"] = version ? version->getAttribute("vendor").value_or("-") : "-";
      attributes["date"] = version ? version->getAttribute("date").value_or("-") : "-";
      types.push_back(attributes);
    }
    return types;
  }

  std::map<std::string, std::string> OnlyDeviceType() {
    const auto types = DeviceTypes(bo->GetInformation());
    // An assertion that returns is not possible in a function with a result. Without a device type
    // the map is empty, and at() in the caller then throws and ends the test.
    EXPECT_EQ(types.size(), 1u);
    return types.empty() ? std::map<std::string, std::string>() : types[0];
  }
};

TEST_F(InformationTest, DocumentByteForByte) {
  // The parts are split at the dashes: HART is dropped, 5B becomes the manufacturer and 7E the
  // device type, and "5B-7E-3" is shown as the version.
  hive->SetString(DeviceKeyPath(), "DDVersion", "HART-5B-7E-3");
  hive->SetString(DeviceKeyPath(), "Date", "2024-01-02");
  // The blanks at both ends go, the line end stays and appears as a reference in the expected
  // text.
  WriteModelFile("identdata.dat", "  Q480 <id>\n  ");
  const std::string document = bo->GetInformation();  // state 1: answered
  // The head stops right before the date, whose ten characters vary with the run and are checked
  // by their form alone.
  const std::string head =
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMInformationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
      "<DtmInformation><fdt:VersionInformation name=\"DtmCoreLib\" vendor=\"Quorvane\" version=\"1.4.173\" date=\"";
  const std::string element =
      "<fdt:DtmDeviceType fdt:nodeId=\"TestDev.DDDataModel\" name=\"Test device\" subDeviceType=\"TestDev.DDDataModel\" "
      "manufacturerId=\"5B\" deviceTypeId=\"7E\" deviceInformation=\"Test device:Temperature transmitter&#10;"
      "DD-Vers.:5B-7E-3;Q480 &lt;id&gt;&#10;\" classification=\"temperature\"><fdt:VersionInformation "
      "name=\"Test device\" vendor=\"Maker\" version=\"1\" date=\"2024-01-02\"/><fdt:DeviceIcon path=\"" +
      TemplateFill::Encoded(xmlTools::TemplateFolder() + "/DevIcon.ico") + "\"/>" +
      DeviceClassFiles::kBuiltInLanguages + kBusCategories + "</fdt:DtmDeviceType>";
  const std::string tail = "\"/><DtmDeviceTypes>" + element + "</DtmDeviceTypes></DtmInformation></FDT>";
  ASSERT_EQ(document.substr(0, head.size()), head);
  // Makes sure the cuts below stay inside the text; a start beyond its end would throw instead of
  // giving a readable failure.
  ASSERT_GE(document.size(), head.size() + 10 + tail.size());
  EXPECT_TRUE(std::regex_match(document.substr(head.size(), 10), std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
  EXPECT_EQ(document.substr(head.size() + 10), tail);
}

TEST_F(InformationTest, AnsweredInEveryStateButTheEnd) {
  EXPECT_NE(bo->GetInformation(), "");
  Configure();
  EXPECT_NE(bo->GetInformation(), "");
  for (const std::int32_t state : {0, DtmState::Destroyed, DtmState::Zombie}) {
    // The states are forced directly, so the refusal is seen to depend on the state alone.
    bo->SetDtmState(state);
    EXPECT_EQ(bo->GetInformation(), "") << state;
  }
}

TEST_F(InformationTest, OneElementPerCreatableDeviceClassInRegistryOrder) {
  auto other = std::make_shared<MenuInformation>();
  other->Path = folder.string();
  // Path and name together lead to the library file, which therefore has to exist beside the first
  // one.
  other->Name = "Other.so";
  std::ofstream(folder / "Other.so") << "library";
  // The class name comes from the registry key: the part before the dot stays and the ending
  // changes to KernelInformation. No such class is provided for Missing, so its key is passed over
  // without an error.
  classes.Provide("Other.KernelInformation", [other] { return ObjectPtr(other); });
  hive->SetString(std::string(kDtmRegistryKey) + "\\Other.DDDataModel", "Description", "Other device");
  hive->SetString(std::string(kDtmRegistryKey) + "\\Missing.DDDataModel", "Description", "Not registered");
  std::string order;
  for (const auto& type : DeviceTypes(bo->GetInformation())) order += type.at("subDeviceType") + " ";
  // Other was written later and still comes first, so the order is that of the keys in the
  // registry, not that of writing.
  EXPECT_EQ(order, "Other.DDDataModel TestDev.DDDataModel ");
}

TEST_F(InformationTest, NoCreatableDeviceClassGivesNoDocument) {
  hive->DeleteKeyTree(DeviceKeyPath());
  hive->SetString(std::string(kDtmRegistryKey) + "\\Missing.DDDataModel", "Description", "Not registered");
  // With no usable class left, the answer is an empty string and not a document with an empty
  // list.
  EXPECT_EQ(bo->GetInformation(), "");
}

TEST_F(InformationTest, IdentifiersFromTheVersionText) {
  struct Case {
    const char* ddVersion;
    const char* technical;
    const char* manufacturer;
    const char* device;
    const char* versionPart;
  };
  // The second row shows the other source: without a DDVersion the technical description is used,
  // and its colons and semicolon become dashes, "HART:5B:7E;3" giving "5B-7E-3". An identifier
  // that cannot be found is 255, as in "HART-9" with manufacturer 9 and device 255. "V3" has no
  // such parts but is still shown whole.
  const Case cases[] = {
      {"HART-1A-2B-4", "", "1A", "2B", "DD-Vers.:1A-2B-4"},
      {nullptr, "HART:5B:7E;3", "5B", "7E", "DD-Vers.:5B-7E-3"},
      {"V3", "", "255", "255", "DD-Vers.:V3"},
      {"HART-9", "", "9", "255", "DD-Vers.:9"},
      {nullptr, "", "255", "255", "DD-Vers.:"},
  };
  for (const auto& c : cases) {
    if (c.ddVersion) hive->SetString(DeviceKeyPath(), "DDVersion", c.ddVersion);
    else hive->DeleteValue(DeviceKeyPath(), "DDVersion");
    hive->SetString(kComponentsKey, "TechnicalDescription", c.technical);
    const auto type = OnlyDeviceType();
    EXPECT_EQ(type.at("manufacturerId") + "/" + type.at("deviceTypeId"), std::string(c.manufacturer) + "/" + c.device);
    // The line break survives parsing because it is written as a character reference; a raw one in
    // an attribute would be read as a blank.
    EXPECT_EQ(type.at("deviceInformation"), "Test device:Temperature transmitter\n" + std::string(c.versionPart));
  }
}

TEST_F(InformationTest, Classification) {
  // Upper and lower case do not matter, and a name of two words is found too. "LEVEL and
  // temperature" contains two known words and yields level. A text without a known word, or an
  // empty one, gives dtmSpecific.
  const std::pair<const char*, const char*> cases[] = {
      {"Temperature Transmitter", "temperature"}, {"LEVEL and temperature", "level"},
      {"an analog output module", "analogOutput"}, {"Valve positioner", "valve"},
      {"NC/RC unit", "nc_rc"},                     {"Q480", "dtmSpecific"},
      {"", "dtmSpecific"},                         {"Speed Drive", "speedDrive"},
  };
  for (const auto& [text, classification] : cases) {
    EXPECT_EQ(clsFDT12BusinessObject::DeviceClassification(text), classification) << text;
  }
  // The registry text wins over the kernel information, which would give "temperature".
  hive->SetString(DeviceKeyPath(), "DeviceDescription", "Pressure gauge");
  EXPECT_EQ(OnlyDeviceType().at("classification"), "pressure");
}

TEST_F(InformationTest, SupportedLanguagesFromTheModelsFile) {
  const auto element = [&] { return DeviceClassFiles::SupportedLanguagesElement(menus); };
  EXPECT_EQ(element(), DeviceClassFiles::kBuiltInLanguages);
  // Four entries, one usable: 0, a word and a missing number are dropped.
  WriteModelFile("DtmSupportedLanguages.xml",
                 "<L><LanguageId languageId=\"1031\"/><LanguageId languageId=\"0\"/><LanguageId languageId=\"abc\"/>"
                 "<LanguageId/></L>");
  EXPECT_EQ(element(), "<fdt:SupportedLanguages><fdt:LanguageId languageId=\"1031\"/></fdt:SupportedLanguages>");
  EXPECT_NE(bo->GetInformation().find(element()), std::string::npos);
  // The element is not closed, so the file cannot be read and the built-in languages are used.
  WriteModelFile("DtmSupportedLanguages.xml", "<L><LanguageId languageId=\"1031\"></L>");
  EXPECT_EQ(element(), DeviceClassFiles::kBuiltInLanguages);
  // A readable file without languages is taken at its word: the list is empty and does not fall
  // back to the built-in one.
  WriteModelFile("DtmSupportedLanguages.xml", "<L/>");
  EXPECT_EQ(element(), "<fdt:SupportedLanguages></fdt:SupportedLanguages>");
  EXPECT_EQ(DeviceClassFiles::SupportedLanguagesElement(nullptr), DeviceClassFiles::kBuiltInLanguages);
}

TEST_F(InformationTest, BusCategoriesFromTheModelsFile) {
  const std::string categories = "<fdt:BusCategories><fdt:BusCategory busCategory=\"OWN\"/></fdt:BusCategories>";
  WriteModelFile("DtmSupportedBusCategories.xml", categories);
  const std::string document = bo->GetInformation();
  EXPECT_NE(document.find(categories), std::string::npos);
  // The file replaces the built-in category instead of adding to it.
  EXPECT_EQ(document.find(FdtProtocol::Hart), std::string::npos);
}

TEST_F(InformationTest, IdentificationTextIsTrimmedOfBlanksOnly) {
  // Nothing is left after trimming, and then the semicolon before the text is left out as well.
  WriteModelFile("identdata.dat", "    ");
  EXPECT_EQ(OnlyDeviceType().at("deviceInformation"), "Test device:Temperature transmitter\nDD-Vers.:");
  // The carriage return and line feed at the end are not blanks and have to come through.
  WriteModelFile("identdata.dat", " id \"1\"\r\n");
  EXPECT_EQ(OnlyDeviceType().at("deviceInformation"), "Test device:Temperature transmitter\nDD-Vers.:;id \"1\"\r\n");
}

TEST_F(InformationTest, RegistryTextsAreEscaped) {
  hive->SetString(DeviceKeyPath(), "Description", "A&B <C> \"d\"");
  hive->SetString(DeviceKeyPath(), "Vendor", "V/1=2");
  // Put in as it is, this would close the attribute and open a new element. That the parsed value
  // equals the input shows it stayed text.
  hive->SetString(DeviceKeyPath(), "Date", "\"/><x y=\"");
  hive->SetString(DeviceKeyPath(), "DeviceDescription", "<evil/>");
  const auto type = OnlyDeviceType();
  EXPECT_EQ(type.at("name"), "A&B <C> \"d\"");
  EXPECT_EQ(type.at("vendor"), "V/1=2");
  EXPECT_EQ(type.at("date"), "\"/><x y=\"");
  // 19 is the 11 characters of the name, the colon and the 7 of the description.
  EXPECT_EQ(type.at("deviceInformation").substr(0, 19), "A&B <C> \"d\":<evil/>");
}

TEST_F(InformationTest, DefaultsFromTheKernelInformation) {
  const auto type = OnlyDeviceType();
  EXPECT_EQ(type.at("vendor"), "Maker");
  EXPECT_TRUE(std::regex_match(type.at("date"), std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
  // An icon in the model's own folder takes the place of the one in the template folder.
  std::ofstream(folder / "TestDev" / "Device.Ico") << "icon";
  // The path is encoded before the search, because the document holds it in that form.
  EXPECT_NE(bo->GetInformation().find(TemplateFill::Encoded((folder / "TestDev" / "Device.Ico").string())),
            std::string::npos);
}

TEST_F(InformationTest, MissingDescriptionOrModelLibraryIsAnError) {
  std::filesystem::remove(folder / "TestDev.so");
  EXPECT_THROW(bo->GetInformation(), ComError);
  // The library is put back first, so the second error can come only from the missing description.
  std::ofstream(folder / "TestDev.so") << "library";
  hive->DeleteValue(DeviceKeyPath(), "Description");
  // With a vendor written, the device key surely still exists, and the class is not simply absent
  // from the list.
  hive->SetString(DeviceKeyPath(), "Vendor", "V");
  EXPECT_THROW(bo->GetInformation(), ComError);
}

TEST_F(InformationTest, StatusEntry) {
  Configure();
  // The name is picked by language, Bad here and Schlecht once 1031 is set, and the descriptor is
  // escaped. An empty descriptor stays in the entry as an empty attribute.
  EXPECT_EQ(bo->StatusEntry(-1, "Bad|de|Schlecht", "x<y"),
            "<fdt:EnumeratorEntry index=\"-1\" name=\"Bad\" descriptor=\"x&lt;y\"/>");
  ASSERT_TRUE(bo->SetLanguage(1031));
  EXPECT_EQ(bo->StatusEntry(7, "Bad|de|Schlecht", ""), "<fdt:EnumeratorEntry index=\"7\" name=\"Schlecht\" descriptor=\"\"/>");
}

TEST_F(InformationTest, FindCommandByNumber) {
  // Provided before Configure, so that the models created from then on carry these two commands.
  classes.Provide(kDataModelClass, [this] {
    auto model = NewDataModel();
    model->AddCommand("read_pv", 1, 0);
    model->AddCommand("write_tag", 18, 1);
    return ObjectPtr(model);
  });
  Configure();
  // The search goes by the number given as second argument of AddCommand; an unknown number gives
  // null, not an error.
  const auto found = bo->FindCommandByNumber(18);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Name(), "write_tag");
  EXPECT_EQ(bo->FindCommandByNumber(99), nullptr);
}

}  // namespace
}  // namespace qv::testing
