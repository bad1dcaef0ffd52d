// Damping and serial number of the two sensors, and the analog output value.

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAreArray;

struct ConstantCase {
  const char* name;
  const char* label;
  std::vector<std::int32_t> classes;
  bool newType;
  std::int32_t typeCode;
  std::int32_t size;  // -1: not set
  const char* display;
  const char* edit;
  bool serialMaximum;
  const char* unit;
};

std::vector<ConstantCase> ConstantCases() {
  return {
      {"sensor1_damping_value", "|en|Damping", {2, 11}, true, 0, -1, "3.1f", "4.1f", false, "|en|sec"},
      {"sensor2_damping_value", "|en|Damping", {2, 11}, true, 0, -1, "3.1f", "4.1f", false, "|en|sec"},
      {"sensor1_serial_number", "|en|Serial Number", {8, 11}, false, 3, 3, "1u", "8u", true, ""},
      {"sensor2_serial_number", "|en|Serial Number", {8, 11}, false, 3, 3, "1u", "8u", true, ""},
      {"ma_analog_output_1_value", "|en|Analog Output Value", {4, 9}, true, 0, -1, "3.2f", "7.4f", false, "|en|mA"},
  };
}

class SensorDampingTest : public ::testing::TestWithParam<ConstantCase> {};

TEST_P(SensorDampingTest, ConstantAttributes) {
  const auto& c = GetParam();
  auto variable = NewVariable(c.name);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, false);
  variable->SetHandling(1, false);
  variable->SetValidity(false);
  const auto oldType = variable->MutableTypeInfo();
  oldType->SetDisplayFormat("old");
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // reads nothing
  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  EXPECT_TRUE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_FALSE(variable->Validity());  // not the procedure's to set
  EXPECT_EQ(variable->ConstantUnit(), c.unit);
  EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);

  EXPECT_EQ(variable->TypeInfo() != oldType, c.newType);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), c.typeCode);
  EXPECT_EQ(type.Size(), c.size >= 0 ? c.size : DDTypeInfo().Size());
  EXPECT_EQ(type.ScalingFactor().VarType(), 2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), c.display);
  EXPECT_EQ(type.EditFormat(), c.edit);
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_EQ(type.IsMaxValueSet(0), c.serialMaximum);
  if (c.serialMaximum) {
    EXPECT_EQ(type.MaxValue(0).VarType(), 3);
    EXPECT_EQ(type.MaxValue(0).ToLong(), 16777215);
  }
  EXPECT_FALSE(type.IsMinValueSet(0));
}

TEST_P(SensorDampingTest, RecomputeGivesTheSameAttributes) {
  const auto& c = GetParam();
  auto variable = Computed(c.name);
  const auto first = variable->MutableTypeInfo();
  const auto snapshot = first->Clone();
  RunVarAttrs(c.name, variable);
  EXPECT_EQ(variable->TypeInfo() != first, c.newType);
  EXPECT_TRUE(variable->TypeInfo()->IsEqual(*snapshot));
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
}

INSTANTIATE_TEST_SUITE_P(Variables, SensorDampingTest, ::testing::ValuesIn(ConstantCases()),
                         [](const ::testing::TestParamInfo<ConstantCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SensorDampingTwinTest, BothSensorsEvaluateAlike) {
  for (const auto& [one, two] : {std::pair{"sensor1_damping_value", "sensor2_damping_value"},
                                 std::pair{"sensor1_serial_number", "sensor2_serial_number"}}) {
    SCOPED_TRACE(one);
    const auto a = Computed(one);
    const auto b = Computed(two);
    EXPECT_EQ(a->Label(), b->Label());
    EXPECT_EQ(a->Help(), b->Help());
    EXPECT_EQ(ClassCodes(a), ClassCodes(b));
    EXPECT_EQ(a->ConstantUnit(), b->ConstantUnit());
    EXPECT_TRUE(a->TypeInfo()->IsEqual(*b->TypeInfo()));
  }
}

TEST(SensorDampingTextTest, HelpTextsAsStored) {
  EXPECT_EQ(Computed("sensor1_damping_value")->Help(), DeviceVariableText::kDampingHelp);
  EXPECT_EQ(Computed("sensor2_serial_number")->Help(), DeviceVariableText::kSerialNumberHelp);
  const auto serial = Computed("sensor1_serial_number")->Help();
  EXPECT_EQ(serial.rfind("Sensor Serial Number- Uniquely identifies the sensor", 0), 0u);
  EXPECT_EQ(serial.find("|kt|"), std::string::npos);  // no Japanese piece
  EXPECT_EQ(Computed("ma_analog_output_1_value")->Help(),
            "Analog Output- Measurable physical output which changes with respect to time, without user "
            "intervention."
            "|fr|Sortie analogique- Grandeur de sortie mesurable qui varie dans le temps sans intervention de "
            "l'utilisateur."
            "|de|Analogausgang- meßbarer physischer Ausgang der seinen Wert zeitweise ohne Zutun des Bedieners "
            "ändert."
            "|kt|anarogusyuturyoku - sokuteitino buturiteki syuturyokuha zikannni ookikukannkeisi yu-za-no "
            "kannsyouniha eikyousaremasenn.");
}

TEST(SensorSerialNumberTest, ThreeByteRange) {
  auto variable = NewVariable("sensor1_serial_number");
  RunVarAttrs("sensor1_serial_number", variable);
  EXPECT_TRUE(variable->CheckValue(Variant(std::int32_t{0}), true));
  EXPECT_TRUE(variable->CheckValue(Variant(std::int32_t{16777215}), true));
  EXPECT_FALSE(variable->CheckValue(Variant(std::int32_t{16777216}), true));
}

TEST(SensorDampingRangeTest, DampingHasNoLimits) {
  const auto damping = Computed("sensor2_damping_value");
  EXPECT_FALSE(damping->TypeInfo()->HasLimits());
  EXPECT_TRUE(damping->CheckValue(Variant(0.0), true));
  EXPECT_TRUE(damping->CheckValue(Variant(32.0), true));
}

}  // namespace
}  // namespace qv::testing
