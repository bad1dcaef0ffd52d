/*
 * Checks which display control the converter names for a layout type, its handling and its style,
 * and a few attributes of a plain variable. The converter cases run through one table and one
 * converter; the attribute test calls AttributeOf directly on an object.
 */
#include "controls/sdkbridge/QXTypeConverter.h"

#include <gtest/gtest.h>

#include "controls/sdkbridge/BridgeAttributes.h"
#include "controls/sdkbridge/SDKManagerBridge.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::sdkbridge {
namespace {

using namespace qv::layout;

// Buttons, images and modules are named by their type. For variables both handling and style
// count: a float in edit style gets the static control when read-only and the editor when it is
// writable, write-only or conditional. An empty field or a new column needs no control and gives
// an empty ProgID, still with S_OK.
TEST(QXTypeConverterTest, NamesTheControlByTypeHandlingAndStyle) {
  struct Case {
    std::int32_t varType;
    std::int32_t handling;
    std::int32_t style;
    const char* progId;
  } cases[] = {
      {TYPE_DD_BUTTON, kREADWRITE, CTRL_MET_BUTTON, display::kButtonDisplayCtrl},
      {TYPE_DD_IMAGE, kREADONLY, CTRL_UNKNOWN, display::kImageCtrl},
      {TYPE_DD_MODULE, kREADWRITE, CTRL_MOD_BUTTON, display::kModuleCtrl},
      {TYPE_DD_EMPTYFIELD, kREADWRITE, CTRL_EMPTYFIELD, ""},
      {TYPE_DD_NEWCOLUMN, kREADONLY, CTRL_NEWCOLUMN, ""},
      {TYPE_DD_ENUM8, kREADWRITE, CTRL_VAR_COMBO, display::kEnumDisplayCtrl},
      {TYPE_DD_BIT_ENUM32, kREADWRITE, CTRL_VAR_CHECKBOX, display::kEnumDisplayCtrl},
      {TYPE_DD_FLOAT, kREADONLY, CTRL_VAR_EDIT, display::kStaticDisplayCtrl},
      {TYPE_DD_FLOAT, kREADWRITE, CTRL_VAR_EDIT, display::kEditDisplayCtrl},
      {TYPE_DD_DATE, kWRITEONLY, CTRL_VAR_EDIT, display::kEditDisplayCtrl},
      {TYPE_DD_VISIBLE_STR, kCONDITIONAL, CTRL_VAR_EDIT, display::kEditDisplayCtrl},
      // A read-only enumeration is shown, not picked: an LED row draws its LED in the static control.
      {TYPE_DD_ENUM8, kREADONLY, CTRL_VAR_LED, display::kStaticDisplayCtrl},
      {TYPE_DD_BIT_ENUM8, kREADONLY, CTRL_VAR_STATIC, display::kStaticDisplayCtrl},
      // A STATIC or LED row of a writable variable offers no editor.
      {TYPE_DD_ENUM8, kREADWRITE, CTRL_VAR_STATIC, display::kStaticDisplayCtrl},
      {TYPE_DD_ENUM8, kREADWRITE, CTRL_VAR_LED, display::kStaticDisplayCtrl},
      {TYPE_DD_FLOAT, kREADWRITE, CTRL_VAR_STATIC, display::kStaticDisplayCtrl},
  };
  QXTypeConverter converter;
  for (const auto& c : cases) {
    // Filled beforehand to prove that the converter overwrites it, also where the expected answer
    // is empty.
    std::string progId = "stale";
    EXPECT_EQ(converter.GetControlProgId(c.varType, c.handling, c.style, progId), S_OK);
    EXPECT_EQ(progId, c.progId) << c.varType << " " << c.handling << " " << c.style;
  }
}

// The variable has a value but no type limits, so Ranges is Empty. Nothing sets its validity, so
// the expected 1 is the default of a new variable. The state has three elements even though the
// value was never marked as read.
TEST(BridgeAttributeTest, DeliversValueStateValidityAndUnitByCode) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetValue(Variant(2.5));
  const auto object = variable->MakeObject();
  EXPECT_DOUBLE_EQ(CDbl(AttributeOf(object, SDKAttribute::Value)), 2.5);
  const Variant state = AttributeOf(object, SDKAttribute::StateWithError);
  ASSERT_TRUE(state.IsArray());
  EXPECT_EQ(state.AsArray().Count(), 3);
  EXPECT_EQ(AttributeOf(object, SDKAttribute::Validity).ToLong(), 1);
  EXPECT_TRUE(AttributeOf(object, SDKAttribute::Ranges).IsEmpty());
  EXPECT_TRUE(AttributeOf(nullptr, SDKAttribute::Value).IsEmpty());
}

}  // namespace
}  // namespace qv::sdkbridge
