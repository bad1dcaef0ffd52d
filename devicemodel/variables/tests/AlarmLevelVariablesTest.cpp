// The alarm and saturation current levels and their local copies: a new float type per run with
// a fixed range, the unit mA, and the class codes of a device or a local variable.

#include <algorithm>

#include "devicemodel/framework/VariableRegistry.h"
#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

struct Bound {
  int varType;
  double value;
};

struct LevelCase {
  std::string name;
  const char* label;
  const char* help;
  const char* format;
  Bound min;
  Bound max;
  std::vector<std::int32_t> classes;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

constexpr int kDouble = VT_R8;
constexpr int kInt16 = VT_I2;

constexpr const char* kHighAlarmHelp =
    "Analog Value to be used to indicate High Alarm.\r\nMust be at least 0.1 mA higher than High Saturation Value.";
constexpr const char* kLowAlarmHelp =
    "Analog Value to be used to indicate Low Alarm.\r\nMust be at least 0.1 mA lower than Low Saturation Value.";
constexpr const char* kHighSaturationHelp =
    "Analog Value to be used to indicate High Saturation.\r\nMust be at least 0.1 mA lower than High Alarm Value.";
constexpr const char* kLowSaturationHelp =
    "Analog Value to be used to indicate Low Saturation. \r\nMust be at least 0.1 mA higher than Low Alarm Value.";

const LevelCase kLevels[] = {
    {"high_alarm_level", "High Alarm", kHighAlarmHelp, "5.2f", {kInt16, 21}, {kInt16, 23}, {0, 11}},
    {"high_alarm_level_local", "High Alarm", kHighAlarmHelp, "5.2f", {kInt16, 21}, {kInt16, 23}, {12}},
    {"low_alarm_level", "Low Alarm", kLowAlarmHelp, "4.2f", {kDouble, 3.3}, {kDouble, 3.75}, {0, 11}},
    {"low_alarm_level_local", "Low Alarm", kLowAlarmHelp, "4.2f", {kDouble, 3.3}, {kDouble, 3.75}, {12}},
    {"high_saturation_level", "High Saturation", kHighSaturationHelp, "5.2f", {kDouble, 20.5}, {kDouble, 22.9},
     {0, 11}},
    {"high_saturation_level_local", "High Saturation", kHighSaturationHelp, "5.2f", {kDouble, 20.5},
     {kDouble, 22.9}, {12}},
    {"low_saturation_level", "Low Saturation", kLowSaturationHelp, "4.2f", {kDouble, 3.4}, {kDouble, 3.9}, {0, 11}},
    {"low_saturation_level_local", "Low Saturation", kLowSaturationHelp, "4.2f", {kDouble, 3.4}, {kDouble, 3.9},
     {12}},
};

void ExpectLevelType(const DDTypeInfo& type, const LevelCase& c) {
  EXPECT_EQ(type.TypeCode(), 0);
  EXPECT_EQ(type.Size(), DDTypeInfo().Size()) << "a float type stores no size";
  EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(type.ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(type.DisplayFormat(), c.format);
  EXPECT_EQ(type.EditFormat(), c.format);
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_EQ(type.MinValue(0).VarType(), c.min.varType);
  EXPECT_EQ(type.MinValue(0).ToDouble(), c.min.value);
  EXPECT_EQ(type.MaxValue(0).VarType(), c.max.varType);
  EXPECT_EQ(type.MaxValue(0).ToDouble(), c.max.value);
  EXPECT_EQ(type.EnumValues()->Count(), 0);
  EXPECT_EQ(type.BitEnumValues()->Count(), 0);
}

class AlarmLevelVariablesTest : public ::testing::TestWithParam<LevelCase> {};

// The kernel fails the test on any call: no level reads another one, so each range stays its
// own fixed pair whatever the other levels hold.
TEST_P(AlarmLevelVariablesTest, FillsANewFloatTypeWithItsFixedRangeInMilliamperes) {
  const auto& c = GetParam();
  const auto table = VariableTable();
  EXPECT_NE(std::find(table.begin(), table.end(), c.name), table.end()) << "the dispatcher reaches it";

  auto variable = UsedVariable(c.name);
  variable->SetHandling(0, false);
  variable->SetValidity(false);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(c.name, variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_EQ(ClassCodes(variable), c.classes);
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  EXPECT_EQ(variable->ConstantUnit(), "|en|mA");
  ASSERT_NE(variable->TypeInfo(), nullptr);
  EXPECT_NE(variable->TypeInfo(), heldType) << "a new type object";
  ExpectLevelType(*variable->TypeInfo(), c);
  EXPECT_EQ(heldType->TypeCode(), -1) << "the type held before is left alone";
  EXPECT_FALSE(variable->Validity()) << "no validity condition: left as it was";
  const auto& actions = variable->PostEditActions();
  EXPECT_TRUE(!actions || actions->Count() == 0);
}

// A second run replaces the type again, so a range or format changed on the first one does not
// survive, and flags set in between are cleared.
TEST_P(AlarmLevelVariablesTest, EvaluatedAgainItGetsAnotherNewTypeWithTheSameAttributes) {
  const auto& c = GetParam();
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, NoReadsKernel());
  const auto firstType = variable->MutableTypeInfo();
  firstType->SetMinValue(0, Variant(0.0));
  firstType->SetMaxValue(0, Variant(100.0));
  firstType->SetDisplayFormat("%d");
  firstType->SetLastRangeIndex(2);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetConstantUnit("V");

  EXPECT_EQ(RunVarAttrs(c.name, variable, NoReadsKernel()), variable);
  ASSERT_NE(variable->TypeInfo(), firstType);
  ExpectLevelType(*variable->TypeInfo(), c);
  EXPECT_EQ(ClassCodes(variable), c.classes);
  EXPECT_EQ(variable->ConstantUnit(), "|en|mA");
}

TEST_P(AlarmLevelVariablesTest, WithoutAnObjectItIsTheNoObjectError) {
  DDVariablePtr none;
  try {
    RunVarAttrs(GetParam().name, none, NoReadsKernel());
    ADD_FAILURE() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.VbNumber(), 91);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AlarmLevelVariablesTest, ::testing::ValuesIn(kLevels));

// The spacing the helps ask for is not a range rule: a high alarm of 21 mA lies inside its range
// although it is below the highest saturation level, and the low ranges overlap likewise.
TEST(AlarmLevelRangesTest, EachRangeIsItsOwnFixedPair) {
  const auto alarm = Computed("high_alarm_level", NoReadsKernel());
  const auto saturation = Computed("high_saturation_level", NoReadsKernel());
  EXPECT_LE(alarm->TypeInfo()->MinValue(0).ToDouble(), 21.0);
  EXPECT_LT(alarm->TypeInfo()->MinValue(0).ToDouble(), saturation->TypeInfo()->MaxValue(0).ToDouble());

  const auto lowAlarm = Computed("low_alarm_level", NoReadsKernel());
  const auto lowSaturation = Computed("low_saturation_level", NoReadsKernel());
  EXPECT_GT(lowAlarm->TypeInfo()->MaxValue(0).ToDouble(), lowSaturation->TypeInfo()->MinValue(0).ToDouble());
}

}  // namespace
}  // namespace qv::testing
