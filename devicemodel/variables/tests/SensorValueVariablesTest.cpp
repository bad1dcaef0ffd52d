// The sensor temperatures with their local copies, the sensor limits, the minimum spans, and the
// write code of the device variables.

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks the attributes that the procedures for sensor values, limits and minimum spans put on a
// variable, and the enumeration of write_device_variable_code. SensorValueCases holds the expected
// attributes and drives both the parameterized tests and the comparison of sensor 2 with sensor 1.
// These procedures read nothing from the kernel and build a new type object on each run.
// write_device_variable_code instead keeps its type object and copies two entries from a code
// table, so its fixture has to hold that table before a run. Variables mostly start in a scrambled
// state, so that what a run replaces can be told from what it leaves.
struct SensorValueCase {
  const char* name;
  const char* twin;  // the sensor 1 variable a sensor 2 variable mirrors; nullptr for sensor 1
  const char* label;
  const char* help;
  const char* display;
  std::vector<std::int32_t> classes;
  bool writable;
  bool spanMinimum;
};

// Only the _local rows are writable, with class flag 12 alone, and only the minimum spans carry a
// lower bound. A sensor 2 row differs from its twin in the label at most.
std::vector<SensorValueCase> SensorValueCases() {
  using namespace DeviceVariableText;
  return {
      {"sensor1_digital_value", nullptr, "Sensor 1 Temp", kValueHelp, ".2f", {2, 9}, false, false},
      {"sensor2_digital_value", "sensor1_digital_value", "Sensor 2 Temp", kValueHelp, ".2f", {2, 9}, false, false},
      {"sensor1_digital_value_local", nullptr, "Sensor 1 Temp", kValueHelp, ".2f", {12}, true, false},
      {"sensor2_digital_value_local", "sensor1_digital_value_local", "Sensor 2 Temp", kValueHelp, ".2f", {12}, true,
       false},
      {"sensor1_upper_sensor_limit", nullptr, "Upper Sensor Limit", kUpperSensorLimitHelp, "3.2f", {0}, false, false},
      {"sensor2_upper_sensor_limit", "sensor1_upper_sensor_limit", "Upper Sensor Limit", kUpperSensorLimitHelp,
       "3.2f", {0}, false, false},
      {"sensor1_lower_sensor_limit", nullptr, "Lower Sensor Limit", kLowerSensorLimitHelp, "3.2f", {0}, false, false},
      {"sensor2_lower_sensor_limit", "sensor1_lower_sensor_limit", "Lower Sensor Limit", kLowerSensorLimitHelp,
       "3.2f", {0}, false, false},
      {"sensor1_minimum_span", nullptr, "|en|Minimum Span", kMinimumSpanHelp, "3.2f", {0, 11}, false, true},
      {"sensor2_minimum_span", "sensor1_minimum_span", "|en|Minimum Span", kMinimumSpanHelp, "3.2f", {0, 11}, false,
       true},
  };
}

// Leaves flags, handling and a type that a run must replace or keep.
DDVariablePtr ScrambledVariable(const std::string& name) {
  auto variable = NewVariable(name);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  // Write on and read off is the reverse of what the read-only rows expect, so a run has to change
  // both.
  variable->SetHandling(0, true);
  variable->SetHandling(1, false);
  // The procedures do not touch validity, so it must still be false after a run.
  variable->SetValidity(false);
  return variable;
}

class SensorValueTest : public ::testing::TestWithParam<SensorValueCase> {};

// The procedure must replace the type object rather than adjust it, while label, help, flags and
// handling are set on the variable itself.
TEST_P(SensorValueTest, FloatTypeFormatsFlagsAndHandling) {
  const auto& c = GetParam();
  auto variable = ScrambledVariable(c.name);
  const auto oldType = variable->MutableTypeInfo();
  // Marks the old type with a maximum of 5 and a largest enum value of 9. If the run reused or
  // copied this object, the checks for an unset maximum and for the default enum limit would fail.
  oldType->SetMaxValue(0, Variant(std::int16_t{5}));
  oldType->SetMaxEnumValue(9);
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // reads nothing
  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  EXPECT_EQ(variable->Handling(0), c.writable);
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_FALSE(variable->Validity());  // not the procedure's to set
  EXPECT_EQ(variable->ConstantUnit(), "");
  EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);

  // A fatal check, because everything below is meant to describe the new type and would say little
  // if the old one were still in place.
  ASSERT_NE(variable->TypeInfo(), oldType);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 0);
  // Size and largest enum value are compared with a default-built DDTypeInfo, so the test follows
  // the defaults instead of repeating their numbers.
  EXPECT_EQ(type.Size(), DDTypeInfo().Size());
  EXPECT_EQ(type.ScalingFactor().VarType(), 2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), c.display);
  EXPECT_EQ(type.EditFormat(), "%G");
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_FALSE(type.IsMaxValueSet(0));
  // Only the minimum spans have a lower bound, 0.01 stored as a double; the other rows must leave
  // it unset.
  EXPECT_EQ(type.IsMinValueSet(0), c.spanMinimum);
  if (c.spanMinimum) {
    EXPECT_EQ(type.MinValue(0).VarType(), 5);
    EXPECT_DOUBLE_EQ(type.MinValue(0).ToDouble(), 0.01);
  }
  EXPECT_EQ(type.MaxEnumValue(), DDTypeInfo().MaxEnumValue());
  EXPECT_TRUE(type.EnumValues()->Empty());
}

TEST_P(SensorValueTest, EveryRunBuildsAFreshEqualType) {
  const auto& c = GetParam();
  auto variable = Computed(c.name);
  const auto first = variable->MutableTypeInfo();
  // The clone freezes the first result, so the comparison after the second run does not depend on
  // what happens to the first object.
  const auto snapshot = first->Clone();
  RunVarAttrs(c.name, variable);
  // A different object with equal content: IsEqual compares values, while the line above compares
  // pointers.
  EXPECT_NE(variable->TypeInfo(), first);
  EXPECT_TRUE(variable->TypeInfo()->IsEqual(*snapshot));
  // Changing the earlier type afterwards leaves the current one alone.
  first->SetDisplayFormat("changed");
  EXPECT_EQ(variable->TypeInfo()->DisplayFormat(), c.display);
}

INSTANTIATE_TEST_SUITE_P(Variables, SensorValueTest, ::testing::ValuesIn(SensorValueCases()),
                         [](const ::testing::TestParamInfo<SensorValueCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SensorValueTwinTest, SensorTwoMirrorsSensorOneButForTheTemperatureLabel) {
  for (const auto& c : SensorValueCases()) {
    // Sensor 1 rows have no twin and are the reference side, so they are skipped.
    if (!c.twin) continue;
    SCOPED_TRACE(c.name);
    const auto two = Computed(c.name);
    const auto one = Computed(c.twin);
    EXPECT_TRUE(two->TypeInfo()->IsEqual(*one->TypeInfo()));
    EXPECT_EQ(ClassCodes(two), ClassCodes(one));
    EXPECT_EQ(two->Help(), one->Help());
    EXPECT_EQ(two->Handling(0), one->Handling(0));
    EXPECT_EQ(two->Handling(1), one->Handling(1));
    const bool temperature = std::string(c.label).find("Temp") != std::string::npos;
    // Labels must differ exactly when they contain "Temp": "Sensor 1 Temp" against "Sensor 2 Temp"
    // differ, while "Upper Sensor Limit" is the same for both sensors.
    EXPECT_EQ(two->Label() == one->Label(), !temperature);
  }
}

TEST(SensorValueTextTest, HelpTextsAsStored) {
  const auto value = Computed("sensor1_digital_value")->Help();
  EXPECT_EQ(value.rfind("Field Device Variable Value- Digital value that changes magnitude", 0), 0u);
  EXPECT_NE(value.find("|de|Wert Variable Feldgerät- digitaler Wert, der sich ohne Zutun des Anwenders zeitweise "
                       "verändert.|kt|"),
            std::string::npos);
  EXPECT_EQ(Computed("sensor1_upper_sensor_limit")->Help().rfind("Upper Sensor Limit Value- Defines the maximum", 0),
            0u);
  // The French lower-limit piece says "maximum" in the stored text; it is kept as stored.
  EXPECT_NE(Computed("sensor2_lower_sensor_limit")
                ->Help()
                .find("|fr|Mini de gamme de capteur- Valeur maximum qu'on peut donner à la valeur basse"),
            std::string::npos);
  const auto span = Computed("sensor2_minimum_span")->Help();
  // Cutting from the last |kt| to the end also shows that no further text follows this piece.
  EXPECT_EQ(span.substr(span.rfind("|kt|")),
            "|kt|saisyou supann - .b.Lower .e.rennzitikara .b.Upper .e.rennzitimadeno siyoudekiru saisyouhabawo "
            "simesiteimasu.");
}

TEST(SensorValueRangeTest, SpanAcceptsNothingBelowItsMinimumAndTheLimitsAnything) {
  const auto span = Computed("sensor1_minimum_span");
  // The bound is inclusive: 0.009 is refused and 0.01 accepted. No maximum is set, so 1.0e6 passes
  // too.
  EXPECT_FALSE(span->CheckValue(Variant(0.009), true));
  EXPECT_TRUE(span->CheckValue(Variant(0.01), true));
  EXPECT_TRUE(span->CheckValue(Variant(1.0e6), true));
  const auto limit = Computed("sensor1_lower_sensor_limit");
  EXPECT_TRUE(limit->CheckValue(Variant(-1.0e6), true));
  EXPECT_TRUE(limit->CheckValue(Variant(1.0e6), true));
}

// --- write_device_variable_code

std::vector<std::pair<std::string, std::string>> Entries(const DDVariablePtr& variable) {
  std::vector<std::pair<std::string, std::string>> entries;
  // Pairs come in the order of the list, so the tests check the order of the entries along with
  // their texts.
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) entries.emplace_back(entry->Description(), entry->Help());
  return entries;
}

// Holds the code table and one variable for the length of a test. Calling Run twice therefore
// recomputes the same variable, and a change made through Source reaches the next run.
class WriteDeviceVariableCodeTest : public ::testing::Test {
protected:
  WriteDeviceVariableCodeTest() { kernel.Hold("write_device_variable_codes"); }
  DDVariablePtr Source() const {
    return kernel.Kernel()->ReadVariable(DDDefinition::Create("write_device_variable_codes", 0));
  }
  DDVariablePtr Run() {
    RunVarAttrs("write_device_variable_code", variable, kernel.Kernel());
    return variable;
  }

  CodeTableKernel kernel;
  DDVariablePtr variable = ScrambledVariable("write_device_variable_code");
};

TEST_F(WriteDeviceVariableCodeTest, EnumerationCopiedFromTheCodeTable) {
  // An old label and help show that the run clears both, since this variable has no texts of its
  // own.
  variable->SetLabel("old");
  variable->SetHelp("old");
  const auto typeBefore = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs("write_device_variable_code", variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), "");
  EXPECT_EQ(variable->Help(), "");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(8, 11));
  EXPECT_TRUE(variable->Handling(0));
  EXPECT_FALSE(variable->Handling(1));
  EXPECT_FALSE(variable->Validity());
  EXPECT_EQ(variable->ConstantUnit(), "");
  // Unlike the sensor values above, this procedure keeps the type object and refills it.
  EXPECT_EQ(variable->TypeInfo(), typeBefore);
  EXPECT_EQ(typeBefore->TypeCode(), 4);
  EXPECT_EQ(typeBefore->Size(), 1);
  EXPECT_EQ(typeBefore->MaxEnumValue(), 1);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1));
  EXPECT_THAT(Entries(variable), ElementsAre(std::pair<std::string, std::string>{"Normal", ""},
                                             std::pair<std::string, std::string>{"Fixed value", ""}));
  // One table read per copied entry, so two for the values 0 and 1.
  EXPECT_EQ(kernel.Reads("write_device_variable_codes"), 2);
  for (const auto& definition : kernel.Definitions()) EXPECT_EQ(definition->Kind(), 0);
}

TEST_F(WriteDeviceVariableCodeTest, FollowsTheTableTextsButNeverItsHelpOrOtherEntries) {
  Run();
  const auto source = Source();
  source->TypeInfo()->EnumValue(1)->SetDescription("Simulated");
  source->TypeInfo()->EnumValue(1)->SetHelp("table help");
  auto extra = std::make_shared<DDEnumValue>();
  extra->SetValue(2);
  extra->SetDescription("Extra");
  // Entry 2 exists only in the table and entry 7 only in the variable. The run must copy neither
  // and drop the 7, because it takes the fixed values 0 and 1.
  source->MutableTypeInfo()->AddEnumValue(2, extra);
  variable->MutableTypeInfo()->AddEnumValue(7, std::make_shared<DDEnumValue>());  // left from elsewhere
  // The first Run has already read the table, so only the difference counts for the second one.
  const int readsBefore = kernel.Reads("write_device_variable_codes");
  Run();
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1));
  EXPECT_THAT(Entries(variable), ElementsAre(std::pair<std::string, std::string>{"Normal", ""},
                                             std::pair<std::string, std::string>{"Simulated", ""}));
  EXPECT_EQ(kernel.Reads("write_device_variable_codes") - readsBefore, 2);
}

TEST_F(WriteDeviceVariableCodeTest, MissingTableEntryEndsTheRunKeepingEntryZero) {
  // Entry 0 is copied before entry 1 is looked up, so it stays in the variable when the run
  // throws.
  Source()->MutableTypeInfo()->RemoveEnumValue(1);
  EXPECT_THROW(Run(), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0));
}

TEST(WriteDeviceVariableCodeFailureTest, UnreadableTableReachesTheCaller) {
  CodeTableKernel kernel;  // holds no table
  auto variable = NewVariable("write_device_variable_code");
  EXPECT_THROW(RunVarAttrs("write_device_variable_code", variable, kernel.Kernel()), ComError);
  EXPECT_TRUE(EnumKeys(variable).empty());
  // A single read shows that the run stops at the first entry and does not go on to the second.
  EXPECT_EQ(kernel.Reads("write_device_variable_codes"), 1);
}

}  // namespace
}  // namespace qv::testing
