// The Q480's layout and texts as deployed beside the library.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layoutmodel/GuiXmlModel.h"
#include "platform/automation/Conversions.h"

namespace qv::layout {
namespace {

// Takes the folder of the first schema file as the place where layout and texts lie too; the list
// must not be empty, since front() is called on it directly.
std::string DeployedFolder() { return std::filesystem::path(LayoutSchemaFiles().front()).parent_path().string(); }

// The parameter is the language identifier given to Initialize. Each test gets its own model, and
// a failed ASSERT in SetUp keeps the test body from running on a model that did not load.
class Q480LayoutTest : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    ASSERT_EQ(model_.Initialize(DeployedFolder(), "Q480Layout.xml", "Q480Texts.xml", GetParam(), 1, nullptr), S_OK);
  }
  GuiXmlModel model_;
};

TEST_P(Q480LayoutTest, EveryModuleDisplayAndRowIsDeclaredAndLabelled) {
  Variant tabs;
  ASSERT_EQ(model_.GetTabModules(1, tabs), S_OK);
  ASSERT_EQ(tabs.AsArray().Rows(), 3);
  auto& model = model_.Model();
  for (const auto& module : model.m_modules) {
    std::string name, icon, tree, help;
    // Icon and tree come back as file paths, which is why the checks below can look for them on
    // disk.
    ASSERT_EQ(model_.GetModuleInfo(module->m_strId, name, icon, tree, help), S_OK);
    EXPECT_FALSE(name.empty()) << module->m_strId;
    EXPECT_TRUE(std::filesystem::exists(icon)) << icon;
    EXPECT_TRUE(std::filesystem::exists(tree)) << tree;
    ASSERT_FALSE(module->m_vecDisplays.empty());
    for (const auto& display : module->m_vecDisplays) {
      for (const auto& row : display->m_vecItems) {
        // Rows of this type are exempt from the lookup and from the label check.
        if (row.m_nParType == PAR_EMPTYELEMENT) continue;
        std::string value, label, tip, topic, helpRef;
        std::int32_t conditional = 0;
        // EXPECT instead of ASSERT lets the loop go on, so one run reports each failing row with
        // its display and reference.
        EXPECT_EQ(model_.GetParameterInfo(row.m_strRef, row.m_strLabelRef, "", row.m_nParType, value, label,
                                          conditional, tip, topic, helpRef),
                  S_OK)
            << display->m_strId << " " << row.m_strRef;
        // An image row may lack a label, but its lookup above must still succeed.
        if (row.m_nParType != PAR_IMAGE) {
          EXPECT_FALSE(label.empty()) << row.m_strRef;
        }
        // A static or LED row of a variable is read-only for the type converter.
        if (row.m_nControlStyle == CTRL_VAR_LED) {
          // The return code is not checked; the comparison relies on the handling alone, and -1 is
          // what remains if the call writes nothing.
          std::int32_t type = 0, handling = -1;
          model_.GetParameterType(row.m_strRef, PAR_VARIABLE, type, handling);
          EXPECT_EQ(handling, kREADONLY) << row.m_strRef;
        }
      }
    }
  }
}

TEST_P(Q480LayoutTest, ToolBarModuleButtonsAreNamedAfterTheirModulesAndImagesExist) {
  Variant tools;
  ASSERT_EQ(model_.GetToolbarItems(tools), S_OK);
  const auto& table = tools.AsArray();
  for (std::int32_t row = 0; row < table.Rows(); ++row) {
    // Column 2 is the kind of button, and only module buttons are compared. For these, column 5
    // must hold the id of an existing module and column 3 must repeat it.
    if (CLng(table.At(row, 2)) != kMODULE) continue;
    EXPECT_EQ(table.At(row, 5).AsString(), table.At(row, 3).AsString());
    EXPECT_NE(model_.Model().FindModule(table.At(row, 5).AsString()), nullptr);
  }
  std::string path;
  ASSERT_EQ(model_.GetToolbarIconsList(path), S_OK);
  EXPECT_TRUE(std::filesystem::exists(path));
  Variant logos;
  ASSERT_EQ(model_.GetLogo(LOGO_DEVICE, logos), S_OK);
  EXPECT_TRUE(std::filesystem::exists(logos.AsArray()[0].AsString()));
  Variant languages;
  ASSERT_EQ(model_.GetSupportedLanguages(languages), S_OK);
  // Three matches the number of languages the suite is instantiated with at the end; a further
  // language in the layout means changing both places.
  EXPECT_EQ(languages.AsArray().Rows(), 3);
}

// The tree's column headers in each language, also after another language was read.
TEST(Q480LayoutHeadersTest, TheTreesColumnHeadersFollowTheLanguage) {
  GuiXmlModel layout;
  ASSERT_EQ(layout.Initialize(DeployedFolder(), "Q480Layout.xml", "Q480Texts.xml", "en", 1, nullptr), S_OK);
  struct Case {
    const char* language;
    std::vector<std::string> headers;
  };
  // The model starts in English, so "de" already forces a read, and "en" at the end checks the way
  // back after two other languages.
  const Case cases[] = {{"de", {"Bezeichnung", "Wert", "Einheit"}},
                        {"fr", {"Libellé", "Valeur", "Unité"}},
                        {"en", {"Label", "Value", "Unit"}}};
  for (const Case& c : cases) {
    ASSERT_EQ(layout.OnLanguageIDChange(c.language, nullptr), S_OK) << c.language;
    std::vector<std::string> headers;
    for (const char* id : {"naviColumnHeadLabel", "naviColumnHeadValue", "naviColumnHeadUnit"}) {
      // Declared inside the loop, so a lookup that writes nothing adds an empty header instead of
      // repeating the previous one.
      std::string text;
      layout.GetGuiLabel(id, text);
      headers.push_back(text);
    }
    EXPECT_EQ(headers, c.headers) << c.language;
  }
}

// A row shows an enumeration's value by its item's text: each item of a row's enumeration has one,
// in the layout's own language at least.
TEST(Q480LayoutEnumerationsTest, EveryItemOfAnEnumerationRowHasAText) {
  GuiXmlModel layout;
  ASSERT_EQ(layout.Initialize(DeployedFolder(), "Q480Layout.xml", "Q480Texts.xml", "en", 1, nullptr), S_OK);
  int enumerations = 0;
  for (const auto& module : layout.Model().m_modules) {
    for (const auto& display : module->m_vecDisplays) {
      for (const auto& row : display->m_vecItems) {
        if (row.m_nParType != PAR_VARIABLE) continue;
        Variant items;
        // Many variables need not be enumerations; a row without an item table is skipped, not
        // failed.
        if (layout.GetParameterEnumItems(row.m_strRef, PAR_VARIABLE, items) != S_OK || !items.IsArray()) continue;
        ++enumerations;
        const auto& table = items.AsArray();
        EXPECT_GT(table.Rows(), 0) << row.m_strRef;
        for (std::int32_t item = 0; item < table.Rows(); ++item)
          EXPECT_FALSE(table.At(item, 0).ToString().empty()) << row.m_strRef << " item " << CLng(table.At(item, 1));
      }
    }
  }
  // Guards the skip above: if the lookup stopped finding enumerations, the loop would check
  // nothing and still pass. At least four rows must have been examined.
  EXPECT_GT(enumerations, 3);
}

// Runs both TEST_P bodies once per language, six tests in all.
INSTANTIATE_TEST_SUITE_P(Languages, Q480LayoutTest, ::testing::Values("en", "de", "fr"));

}  // namespace
}  // namespace qv::layout
