// The unit variables whose choices follow a sensor's type, the digital units and the trim units of
// both sensors (unit set chosen by the sensor type, texts copied from units_code), and the local
// temperature-units flag.

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/tests/SensorUnitsTestSupport.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks that a unit variable offers only the units that fit its own sensor's type and that their
// texts come from units_code. Each row of kSensors names a variable, the type variable that drives
// it and the other sensor's, and the parameterized tests run once per row. A test sets the type in
// a kernel, runs the variable's procedure through RunVarAttrs, then checks the variable and often
// the kernel's read counts. The type has to be set before the run, since an unset one counts as 0
// and yields the set {37}. temperatureUnitsFixed has its own test, as it reads nothing.
struct SensorUnits {
  const char* variable;
  const char* typeVariable;
  const char* otherTypeVariable;
  const char* label;
  const char* help;
  const char* postEditMethod;  // nullptr: none
};

// The two digital-units rows expect a method after an edit, the two trim-units rows expect none.
// The type variables are swapped between the sensor 1 and sensor 2 rows, so a procedure that reads
// the wrong sensor fails.
const SensorUnits kSensors[] = {
    {"sensor1_digital_units", "sensor_1_type", "sensor_2_type", "Engineering Units", DeviceVariableText::kUnitsHelp,
     "METHOD_change_sensor_units"},
    {"sensor2_digital_units", "sensor_2_type", "sensor_1_type", "Engineering Units", DeviceVariableText::kUnitsHelp,
     "METHOD_change_sensor_units"},
    {"sensor_1_upper_lower_trim_units", "sensor_1_type", "sensor_2_type", "|en|Snsr 1 trim units",
     "Units associated with the Upper and Lower sensor trim points.", nullptr},
    {"sensor_2_upper_lower_trim_units", "sensor_2_type", "sensor_1_type", "|en|Snsr 2 trim units",
     "Use calibration constants obtained in trim method.", nullptr},
};

class SensorUnitsTest : public ::testing::TestWithParam<SensorUnits> {};

TEST_P(SensorUnitsTest, UnitSetFollowsTheSensorType) {
  const auto& sensor = GetParam();
  for (const auto& c : UnitSetCases()) {
    SCOPED_TRACE(c.what);
    // A new kernel for each case starts the read counts at zero, so they can be compared with
    // exact numbers.
    UnitsKernel kernel;
    kernel.SetType(sensor.typeVariable, c.sensorType);
    // Type 250 would give all eight units. With an own type of 0 the set must still be {37}, so
    // any influence of the other sensor shows up in the keys as well as in its read count.
    kernel.SetType(sensor.otherTypeVariable, 250);  // must not matter
    auto variable = NewVariable(sensor.variable);
    const auto typeBefore = variable->TypeInfo();
    EXPECT_EQ(RunVarAttrs(sensor.variable, variable, kernel.Kernel()), variable);

    // The run must fill the type object the variable already holds, which is why the checks below
    // can read the new values through typeBefore.
    EXPECT_EQ(variable->TypeInfo(), typeBefore);
    EXPECT_EQ(typeBefore->TypeCode(), 4);
    EXPECT_EQ(typeBefore->Size(), 1);
    // The maximum stays 251 even when the set is only {37}; it does not follow the largest code
    // offered.
    EXPECT_EQ(typeBefore->MaxEnumValue(), 251);
    EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.codes));
    // The type is read again for each test in the chain: 0 matches at the first (1 read), 128 at
    // the second (2), 250 at the third (3), and the remaining types need 4.
    EXPECT_EQ(kernel.TypeReads(sensor.typeVariable), c.typeReads);
    EXPECT_EQ(kernel.TypeReads(sensor.otherTypeVariable), 0);
    // One units_code read per copied entry: 8 reads for type 250, 1 read for type 0.
    EXPECT_EQ(kernel.UnitsReads(), static_cast<int>(c.codes.size()));
  }
}

TEST_P(SensorUnitsTest, DescriptionsCopiedFromUnitsCodeWithoutTheirHelp) {
  const auto& sensor = GetParam();
  UnitsKernel kernel;
  kernel.SetType(sensor.typeVariable, 250);
  auto variable = NewVariable(sensor.variable);
  RunVarAttrs(sensor.variable, variable, kernel.Kernel());

  const auto table = kernel.UnitsCode();
  for (const auto code : kAllUnits) {
    SCOPED_TRACE(code);
    const auto entry = variable->TypeInfo()->EnumValue(code);
    EXPECT_EQ(entry->Value(), code);
    EXPECT_EQ(entry->Description(), table->TypeInfo()->EnumValue(code)->Description());
    EXPECT_EQ(entry->Help(), "");
  }
  // Fixed texts back up the comparison above, which alone would still pass if the table and the
  // copy were wrong in the same way.
  EXPECT_EQ(variable->TypeInfo()->EnumValue(32)->Description(), "degC|fr|°C|de|°C|kt|.b.degC.e.");
  EXPECT_EQ(variable->TypeInfo()->EnumValue(37)->Description(), "Ohms|fr|Ohms|de|Ohm|kt|o-mu");
  EXPECT_EQ(variable->TypeInfo()->EnumValue(250)->Description(), "|en|Not Used");
  EXPECT_FALSE(table->TypeInfo()->EnumValue(37)->Help().empty());  // the table's own help is not taken
}

TEST_P(SensorUnitsTest, TextsFlagsHandlingAndPostEditMethod) {
  const auto& sensor = GetParam();
  UnitsKernel kernel;
  kernel.SetType(sensor.typeVariable, 3);
  auto variable = NewVariable(sensor.variable);
  // Setting all 13 flags first means the expected result {2, 11} proves that the other eleven were
  // cleared.
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, false);
  variable->SetValidity(false);
  RunVarAttrs(sensor.variable, variable, kernel.Kernel());

  EXPECT_EQ(variable->Label(), sensor.label);
  EXPECT_EQ(variable->Help(), sensor.help);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(2, 11));
  EXPECT_TRUE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_FALSE(variable->Validity());  // not the procedure's to set
  EXPECT_EQ(variable->ConstantUnit(), "");
  const auto& actions = variable->PostEditActions();
  // A null list and an empty list both count as having no method, so either is accepted for the
  // trim units.
  if (!sensor.postEditMethod) {
    EXPECT_TRUE(!actions || actions->Count() == 0) << "no method runs after an edit";
    return;
  }
  ASSERT_TRUE(actions);
  ASSERT_EQ(actions->Count(), 1);
  // Item counts from 1, so this is the first and only action.
  EXPECT_EQ(actions->Item(1)->Name(), sensor.postEditMethod);
  EXPECT_EQ(actions->Item(1)->Kind(), 4);

  // Every run builds a new list.
  const auto first = actions;
  // The second run meets a variable that already has its method. A count of 1 afterwards shows
  // that the method is not appended a second time.
  RunVarAttrs(sensor.variable, variable, kernel.Kernel());
  EXPECT_NE(variable->PostEditActions(), first);
  EXPECT_EQ(variable->PostEditActions()->Count(), 1);
}

TEST_P(SensorUnitsTest, RecomputationHoldsExactlyTheCurrentSet) {
  const auto& sensor = GetParam();
  UnitsKernel kernel;
  auto variable = NewVariable(sensor.variable);
  // The order makes the set shrink (8 units to 1), be replaced outright ({37} to 32..36) and grow
  // again, so entries left over from the previous step would be seen.
  const std::pair<std::uint8_t, std::vector<std::int32_t>> steps[] = {
      {250, kAllUnits}, {0, {37}}, {140, kThermocoupleUnits}, {128, {36}}, {250, kAllUnits}, {5, kRtdUnits},
  };
  // Kernel and variable are kept across the steps; only the sensor type changes.
  for (const auto& [type, codes] : steps) {
    SCOPED_TRACE(static_cast<int>(type));
    kernel.SetType(sensor.typeVariable, Variant(type));
    RunVarAttrs(sensor.variable, variable, kernel.Kernel());
    EXPECT_THAT(EnumKeys(variable), ElementsAreArray(codes));
    EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), static_cast<std::int32_t>(codes.size()));
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 251);
  }
}

TEST_P(SensorUnitsTest, FollowsAChangedUnitsCodeText) {
  const auto& sensor = GetParam();
  UnitsKernel kernel;
  kernel.SetType(sensor.typeVariable, 0);
  auto variable = NewVariable(sensor.variable);
  RunVarAttrs(sensor.variable, variable, kernel.Kernel());
  // Type 0 copies entry 37 alone. The edit goes to the table object the kernel stores, so the
  // second run must read it again and replace the earlier text with "Ohm".
  kernel.UnitsCode()->TypeInfo()->EnumValue(37)->SetDescription("Ohm");
  RunVarAttrs(sensor.variable, variable, kernel.Kernel());
  EXPECT_EQ(variable->TypeInfo()->EnumValue(37)->Description(), "Ohm");
}

TEST_P(SensorUnitsTest, MissingUnitsCodeEntryEndsTheRunKeepingTheEntriesBefore) {
  const auto& sensor = GetParam();
  UnitsKernel kernel;
  kernel.SetType(sensor.typeVariable, 250);
  // Type 250 copies 32, 33, 34 and so on in that order. With 34 gone, two entries are in place
  // when the run throws, and the post-edit method has not been added yet.
  kernel.UnitsCode()->MutableTypeInfo()->RemoveEnumValue(34);
  auto variable = NewVariable(sensor.variable);
  EXPECT_THROW(RunVarAttrs(sensor.variable, variable, kernel.Kernel()), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33));
  EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);
}

TEST_P(SensorUnitsTest, FailingSensorTypeReadReachesTheCaller) {
  const auto& sensor = GetParam();
  CodeTableKernel kernel;  // serves neither the sensor types nor units_code
  auto variable = NewVariable(sensor.variable);
  EXPECT_THROW(RunVarAttrs(sensor.variable, variable, kernel.Kernel()), ComError);
  // The first type read fails and is not retried. Since the unit set is chosen before any text is
  // fetched, units_code is not touched.
  EXPECT_EQ(kernel.Reads(sensor.typeVariable), 1);
  EXPECT_EQ(kernel.Reads("units_code"), 0);
  EXPECT_TRUE(EnumKeys(variable).empty());
}

TEST(SensorUnitsTextTest, DigitalUnitsHelpCarriesItsTranslations) {
  const std::string help = DeviceVariableText::kUnitsHelp;
  // rfind with position 0 can match only at index 0, so this tests how the text starts.
  EXPECT_EQ(help.rfind("Field Device Variable Unit- Engineering unit to be displayed", 0), 0u);
  EXPECT_NE(help.find("and Upper Sensor Limit.|fr|Unité de variable d'instrument- "), std::string::npos);
}

// The help of sensor 2's trim units is that of the user trim calibration mode.
TEST(SensorUnitsTextTest, Sensor2TrimUnitsShareTheUserTrimHelp) {
  UnitsKernel kernel;
  const auto mode = Computed("sensor_2_calibration_mode", kernel.Kernel());
  // Both sides are computed, so the two texts must change together; the sensor 2 row of kSensors
  // pins the wording itself.
  EXPECT_EQ(Computed("sensor_2_upper_lower_trim_units", kernel.Kernel())->Help(),
            mode->TypeInfo()->EnumValue(1)->Help());
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorUnitsTest, ::testing::ValuesIn(kSensors),
                         [](const ::testing::TestParamInfo<SensorUnits>& info) {
                           // The variable name becomes the test name; it is unique among the rows
                           // and has only letters, digits and underscores, as GoogleTest requires.
                           return std::string(info.param.variable);
                         });

TEST(TemperatureUnitsFixedTest, LocalUnsignedByteWithoutTexts) {
  auto variable = NewVariable("temperatureUnitsFixed");
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, false);
  const auto typeBefore = variable->TypeInfo();
  // A StrictMock fails the test on any call without an expectation, and none is set here.
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // reads nothing
  EXPECT_EQ(RunVarAttrs("temperatureUnitsFixed", variable, kernel), variable);

  EXPECT_EQ(variable->Label(), "");
  EXPECT_EQ(variable->Help(), "");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  EXPECT_TRUE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_EQ(variable->TypeInfo(), typeBefore);
  const auto& type = *typeBefore;
  EXPECT_EQ(type.TypeCode(), 3);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(type.ScalingFactor().VarType(), 2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), "%G");
  EXPECT_EQ(type.EditFormat(), "%G");
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_FALSE(type.IsMinValueSet(0));
  EXPECT_FALSE(type.IsMaxValueSet(0));
  EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);
  EXPECT_EQ(variable->ConstantUnit(), "");
  // Neither bound of range 0 is set, so the largest unsigned byte, 255, passes.
  EXPECT_TRUE(variable->CheckValue(Variant(std::uint8_t{255}), true));
}

}  // namespace
}  // namespace qv::testing
