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

TEST(QXTypeConverterTest, NamesTheControlByTypeAndHandlingOnly) {
  struct Case {
    std::int32_t varType;
    std::int32_t handling;
    const char* progId;
  } cases[] = {
      {TYPE_DD_BUTTON, kREADWRITE, display::kButtonDisplayCtrl}, {TYPE_DD_IMAGE, kREADONLY, display::kImageCtrl},
      {TYPE_DD_MODULE, kREADWRITE, display::kModuleCtrl},        {TYPE_DD_EMPTYFIELD, kREADWRITE, ""},
      {TYPE_DD_NEWCOLUMN, kREADONLY, ""},                        {TYPE_DD_ENUM8, kREADONLY, display::kEnumDisplayCtrl},
      {TYPE_DD_BIT_ENUM32, kREADWRITE, display::kEnumDisplayCtrl}, {TYPE_DD_FLOAT, kREADONLY, display::kStaticDisplayCtrl},
      {TYPE_DD_FLOAT, kREADWRITE, display::kEditDisplayCtrl},    {TYPE_DD_DATE, kWRITEONLY, display::kEditDisplayCtrl},
      {TYPE_DD_VISIBLE_STR, kCONDITIONAL, display::kEditDisplayCtrl},
  };
  QXTypeConverter converter;
  for (const auto& c : cases) {
    std::string progId = "stale";
    EXPECT_EQ(converter.GetControlProgId(c.varType, c.handling, progId), S_OK);
    EXPECT_EQ(progId, c.progId) << c.varType << " " << c.handling;
  }
}

TEST(BridgeAttributeTest, DeliversValueStateValidityAndUnitByCode) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetValue(Variant(2.5));
  const auto object = variable->MakeObject();
  EXPECT_DOUBLE_EQ(CDbl(AttributeOf(object, SDKAttribute::Value)), 2.5);
  const Variant state = AttributeOf(object, SDKAttribute::StateWithError);
  ASSERT_TRUE(state.IsArray());
  EXPECT_EQ(state.AsArray().Count(), 3);
  EXPECT_TRUE(AttributeOf(object, SDKAttribute::Ranges).IsEmpty());
  EXPECT_TRUE(AttributeOf(nullptr, SDKAttribute::Value).IsEmpty());
}

}  // namespace
}  // namespace qv::sdkbridge
