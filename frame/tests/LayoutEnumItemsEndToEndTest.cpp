// The Q480 layout's enumerations against the device data model: every enumeration the layout
// declares lists the device model's items, with the device model's texts in each of the layout's
// languages, so that no row shows a bare number where the device has a label. The layout's items
// are written by tools/gen_layout_enum_items.py; run it again when this test fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/host/commands/LayoutEnumItems.h"
#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv {
namespace {

using testing::BusinessObjectEndToEndFixture;

std::filesystem::path LayoutFolder() {
  return std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader";
}

// The variables the layout declares.
std::vector<std::string> DeclaredVariables() {
  std::ifstream file(LayoutFolder() / "Q480Layout.xml");
  std::stringstream text;
  text << file.rdbuf();
  const std::string layout = text.str();
  std::vector<std::string> variables;
  const std::regex declaration(R"re(<VAR_DEC VAR_ID="([^"]+)")re");
  for (auto it = std::sregex_iterator(layout.begin(), layout.end(), declaration); it != std::sregex_iterator(); ++it)
    variables.push_back((*it)[1]);
  return variables;
}

bool IsEnumeration(std::int32_t varType) {
  return varType >= layout::TYPE_DD_ENUM8 && varType <= layout::TYPE_DD_BIT_ENUM32;
}

class LayoutEnumItemsEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  static void SetUpTestSuite() {
    BusinessObjectEndToEndFixture::SetUpTestSuite();
    RegisterModuleFile(QV_LAYOUTXMLREADER_PATH);
  }
};

TEST_F(LayoutEnumItemsEndToEndTest, EveryEnumerationOfTheLayoutListsTheDeviceModelsItems) {
  Configure();
  const auto model = provider->OfflineComponentsObject();
  ASSERT_TRUE(model);
  std::vector<std::string> enumerations;
  for (const std::string language : {"en", "de", "fr"}) {
    auto layout = CreateObjectAs<layout::IGuiXmlModel>(layout::kGuiXmlModelProgId);
    ASSERT_EQ(layout->Initialize(LayoutFolder().string(), "Q480Layout.xml", "Q480Texts.xml", language, 1, nullptr),
              S_OK);
    for (const std::string& variable : DeclaredVariables()) {
      std::int32_t varType = 0, size = 0, conditional = 0;
      std::string storage, handling;
      layout->GetParameterDatatype(variable, layout::PAR_VARIABLE, varType, size, conditional, storage, handling);
      if (!IsEnumeration(varType)) continue;
      if (language == "en") enumerations.push_back(variable);
      std::vector<std::string> expected, listed;
      for (const LayoutEnumItem& item : DeviceEnumItems(model, variable, {language}, Q480EnumSettings()))
        expected.push_back(std::to_string(item.value) + " " + item.labels.at(language));
      Variant rows;
      if (layout->GetParameterEnumItems(variable, layout::PAR_VARIABLE, rows) == S_OK) {
        const VariantArray& table = rows.AsArray();
        for (std::int32_t row = table.LBound(1); row <= table.UBound(1); ++row)
          listed.push_back(table.At(row, 1).ToString() + " " + table.At(row, 0).ToString());
      }
      EXPECT_EQ(listed, expected) << variable << " in " << language;
    }
  }
  // The enumerations the Q480's displays show, among them the sensor's and the device status's.
  for (const char* shown : {"write_protect", "sensor1_digital_units", "transfer_function", "sensor_1_type",
                            "sensor_1_connection", "device_status", "loop_current_mode"})
    EXPECT_NE(std::find(enumerations.begin(), enumerations.end(), shown), enumerations.end()) << shown;
}

}  // namespace
}  // namespace qv
