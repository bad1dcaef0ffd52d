// The set-up meant for both sensors at once: type, connection, units, damping and two-wire offset,
// all local, readable and writable; the units follow sensor_bothsame_type alone.

#include <string>
#include <utility>
#include <vector>

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"
#include "devicemodel/variables/tests/SensorUnitsTestSupport.h"
#include "platform/fieldtypes/DDEnumValueList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Label shared by type, connection, damping and offset; the units variable has no label set by its
// procedure and keeps the one it holds.
constexpr const char* kLabel = "Local variable for configuring both sensors same";
constexpr const char* kUnits = "sensor_bothsame_digital_units";

// The sensor type variables a units kernel serves here: the one that counts and the two that must
// not be read.
UnitsKernel BothSensorsKernel() { return UnitsKernel({"sensor_bothsame_type", "sensor_1_type", "sensor_2_type"}); }

// Expected attributes of one local variable. The two nullable texts separate "set to empty" from
// "not touched", which an empty string alone could not express.
struct LocalCase {
  const char* name;
  const char* label;  // nullptr: left as the variable holds it
  const char* help;   // nullptr: left as the variable holds it
  const char* constantUnit;
  const char* postEditMethod;  // nullptr: none
};

std::vector<LocalCase> LocalCases() {
  return {
      {"sensor_bothsame_type", kLabel, "|en|Sensor Type- Kind of sensor connected at this time.", "", nullptr},
      {"sensor_bothsame_connection", kLabel,
       "Sensor Connection- Technique used to connect the sensor to the Field Device.(Number of wires or Connections).",
       "", nullptr},
      {kUnits, nullptr, nullptr, "", "METHOD_change_sensor_units"},
      {"sensor_bothsame_damping_value", kLabel, DeviceVariableText::kDampingHelp, "|en|sec", nullptr},
      {"sensor_bothsame_two_wire_offset", kLabel, nullptr, "|en|Ohms", nullptr},
  };
}

void PrintTo(const LocalCase& c, std::ostream* os) { *os << c.name; }

class BothSensorLocalTest : public ::testing::TestWithParam<LocalCase> {};

// Runs once per row of LocalCases against a kernel that counts reads, so it checks both what the
// procedure sets and what it must leave alone or not read.
TEST_P(BothSensorLocalTest, LocalReadWriteWithItsTextsUnitAndActions) {
  const auto& c = GetParam();
  auto kernel = BothSensorsKernel();
  // Needed by the units row, whose procedure reads this type; for the other rows the read counters
  // below prove that it goes unused.
  kernel.SetType("sensor_bothsame_type", Variant(std::int16_t{250}));
  auto variable = UsedVariable(c.name);
  // Writing is switched off first so that the check below sees the procedure turn it on. Validity
  // is also set to false, but that must still be false afterwards.
  variable->SetHandling(0, false);
  variable->SetValidity(false);

  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), c.label ? c.label : "kept label");
  EXPECT_EQ(variable->Help(), c.help ? c.help : "kept help");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  EXPECT_TRUE(variable->IsLocal());
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  EXPECT_FALSE(variable->Validity()) << "not the procedure's to set";
  EXPECT_EQ(variable->ConstantUnit(), c.constantUnit);
  // The counts cannot be negative, so a sum of zero means that neither single sensor's type was
  // read.
  EXPECT_EQ(kernel.TypeReads("sensor_1_type") + kernel.TypeReads("sensor_2_type"), 0);
  // Compared as a string, because the names are C pointers and comparing those would test
  // addresses rather than text.
  if (c.name != std::string(kUnits)) {
    EXPECT_EQ(kernel.TypeReads("sensor_bothsame_type") + kernel.UnitsReads(), 0) << "only the units read";
  }

  const auto& actions = variable->PostEditActions();
  if (!c.postEditMethod) {
    EXPECT_TRUE(!actions || actions->Count() == 0);
    // Rows without a method end here; the remaining checks need a list to look into.
    return;
  }
  ASSERT_TRUE(actions);
  ASSERT_EQ(actions->Count(), 1);
  // The list counts from one, so Item(1) is its first and only action.
  EXPECT_EQ(actions->Item(1)->Name(), c.postEditMethod);
  EXPECT_EQ(actions->Item(1)->Kind(), 4);
  // Keeps the first list's handle in a variable of its own. Comparing through the reference above
  // could follow the variable to its new list and miss the change.
  const auto first = actions;
  RunVarAttrs(c.name, variable, kernel.Kernel());
  EXPECT_NE(variable->PostEditActions(), first) << "a new list at every evaluation";
  // Still one action after two evaluations, so the method is not appended a second time.
  EXPECT_EQ(variable->PostEditActions()->Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Variables, BothSensorLocalTest, ::testing::ValuesIn(LocalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The sensor types of a single sensor without "not used", on the held type, highest value 143.
TEST(BothSensorTypeTest, OffersTheSensorTypesWithoutNotUsed) {
  const auto kernel = NoReadsKernel();
  auto variable = UsedVariable("sensor_bothsame_type");
  const auto heldType = variable->TypeInfo();
  RunVarAttrs("sensor_bothsame_type", variable, kernel);

  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  // The highest value, not the last one added: 143 comes just before 142 in the order checked
  // below.
  EXPECT_EQ(heldType->MaxEnumValue(), 143);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(14, 1, 15, 2, 3, 16, 4, 5, 6, 10, 11, 12, 13, 7, 8, 0, 9, 128, 129, 130,
                                              131, 132, 133, 134, 135, 136, 137, 140, 141, 143, 142));

  auto sensorTypes = EntryTexts(Computed("sensor_1_type", kernel));
  // Must hold before the last entry is dropped; if "not used" were not at the end, pop_back would
  // remove a real sensor type and the comparison below would mislead.
  ASSERT_EQ(sensorTypes.back().first, "|en|Not Used");
  sensorTypes.pop_back();
  EXPECT_EQ(EntryTexts(variable), sensorTypes) << "same descriptions, translations and empty helps";
  // One text is also spelled out, since comparing two computed variables would not notice the same
  // mistake in both.
  EXPECT_EQ(heldType->EnumValue(5)->Description(), "Ni120|de|Ni120|kt|.b.Ni120.e.");

  EXPECT_FALSE(variable->CheckValue(Variant(std::uint8_t{250}), true)) << "no entry for not used";
  EXPECT_TRUE(variable->CheckValue(Variant(std::uint8_t{142}), true));
}

TEST(BothSensorConnectionTest, OffersTwoAndThreeWiresOfTheSensorConnections) {
  const auto kernel = NoReadsKernel();
  auto variable = UsedVariable("sensor_bothsame_connection");
  const auto heldType = variable->TypeInfo();
  RunVarAttrs("sensor_bothsame_connection", variable, kernel);
  // The second run is deliberate: entries added again under an existing value must replace it,
  // giving 2, 3 and not 2, 3, 2, 3.
  RunVarAttrs("sensor_bothsame_connection", variable, kernel);

  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), 3);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(2, 3)) << "re-adding keeps one entry per value";
  auto connections = EntryTexts(Computed("sensor_2_connection", kernel));
  // Keeps the sensor's first two entries, so this relies on two and three wires leading that list.
  // A shorter list would be padded with empty texts and fail the comparison.
  connections.resize(2);
  EXPECT_EQ(EntryTexts(variable), connections);
  EXPECT_EQ(connections.front().first, "2 Wire|fr|2 fils|de|Zwei-Leiter|kt|2sennsiki");
}

// For each sensor type case this checks which unit codes are offered, in which order, and how many
// kernel reads it takes to get there.
TEST(BothSensorUnitsTest, UnitSetFollowsTheBothSensorsTypeOnly) {
  for (const auto& c : UnitSetCases()) {
    SCOPED_TRACE(c.what);
    auto kernel = BothSensorsKernel();
    kernel.SetType("sensor_bothsame_type", c.sensorType);
    // The single sensors are given types with very different unit sets, 250 for all units and 0
    // for ohms only, so a procedure that followed one of them would offer the wrong codes.
    kernel.SetType("sensor_1_type", Variant(std::int16_t{250}));
    kernel.SetType("sensor_2_type", Variant(std::int16_t{0}));
    auto variable = NewVariable(kUnits);
    const auto heldType = variable->TypeInfo();
    RunVarAttrs(kUnits, variable, kernel.Kernel());

    ASSERT_EQ(variable->TypeInfo(), heldType);
    EXPECT_EQ(heldType->TypeCode(), 4);
    EXPECT_EQ(heldType->Size(), 1);
    // The same for each case, whichever codes the set holds.
    EXPECT_EQ(heldType->MaxEnumValue(), 251);
    EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.codes));
    // An exact count: reading the type once and reusing it would change the number and fail here,
    // even with the right units.
    EXPECT_EQ(kernel.TypeReads("sensor_bothsame_type"), c.typeReads) << "read anew for every test";
    EXPECT_EQ(kernel.UnitsReads(), static_cast<int>(c.codes.size())) << "one units_code read per entry";
  }
}

TEST(BothSensorUnitsTest, DescriptionsCopiedFromUnitsCodeAtEveryEvaluation) {
  auto kernel = BothSensorsKernel();
  kernel.SetType("sensor_bothsame_type", Variant(std::uint8_t{250}));
  auto variable = NewVariable(kUnits);
  RunVarAttrs(kUnits, variable, kernel.Kernel());
  const auto table = kernel.UnitsCode();
  for (const auto code : kAllUnits) {
    SCOPED_TRACE(code);
    const auto entry = variable->TypeInfo()->EnumValue(code);
    EXPECT_EQ(entry->Description(), table->TypeInfo()->EnumValue(code)->Description());
    // Only the description is taken over from the code table; the help stays empty.
    EXPECT_EQ(entry->Help(), "");
  }
  EXPECT_EQ(variable->TypeInfo()->EnumValue(251)->Description(), "None|fr|Néant|de|Kein|kt|nasi");

  // Changes the table the kernel serves and evaluates again. The new text must show up, so
  // descriptions may not be cached from the first run.
  table->TypeInfo()->EnumValue(36)->SetDescription("millivolt");
  RunVarAttrs(kUnits, variable, kernel.Kernel());
  EXPECT_EQ(variable->TypeInfo()->EnumValue(36)->Description(), "millivolt");
}

// Units of an earlier sensor type do not linger: the ohms added for type 0 are gone once the type
// is a thermocouple.
TEST(BothSensorUnitsTest, RecomputationHoldsExactlyTheCurrentSet) {
  auto kernel = BothSensorsKernel();
  auto variable = NewVariable(kUnits);
  // One variable passes through all steps, and the sets both grow and shrink: from 37 alone to the
  // thermocouple units, to all units, down to 36 alone, then to the RTD units. Leftovers from a
  // larger set would show up after the shrinking steps.
  const std::pair<std::uint8_t, std::vector<std::int32_t>> steps[] = {
      {0, {37}}, {129, kThermocoupleUnits}, {250, kAllUnits}, {128, {36}}, {12, kRtdUnits},
  };
  for (const auto& [type, codes] : steps) {
    SCOPED_TRACE(static_cast<int>(type));
    kernel.SetType("sensor_bothsame_type", Variant(type));
    RunVarAttrs(kUnits, variable, kernel.Kernel());
    EXPECT_THAT(EnumKeys(variable), ElementsAreArray(codes));
  }
}

TEST(BothSensorUnitsTest, AFailingReadEndsTheEvaluationKeepingTheEntriesBefore) {
  {
    SCOPED_TRACE("units_code lacks an entry");
    auto kernel = BothSensorsKernel();
    kernel.SetType("sensor_bothsame_type", Variant(std::uint8_t{250}));
    // With type 250 the units are added in order from 32, so the lookup of 35 is the first to
    // fail, after 32, 33 and 34 are in place.
    kernel.UnitsCode()->MutableTypeInfo()->RemoveEnumValue(35);
    auto variable = NewVariable(kUnits);
    EXPECT_THROW(RunVarAttrs(kUnits, variable, kernel.Kernel()), ComError);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33, 34));
    // The actions are still absent after the error, so they are not set before the unit entries
    // are complete.
    EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);
  }
  {
    SCOPED_TRACE("the type cannot be read");
    CodeTableKernel kernel;  // serves neither the type nor units_code
    auto variable = NewVariable(kUnits);
    // Written as try and catch because the error's description is checked too; the recorded
    // failure after the call covers the case that nothing is thrown.
    try {
      RunVarAttrs(kUnits, variable, kernel.Kernel());
      ADD_FAILURE() << "no error";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Description(), "unknown item sensor_bothsame_type");
    }
    EXPECT_EQ(kernel.Reads("sensor_bothsame_type"), 1);
    // The type is needed before the first unit can be chosen, so the code table is not reached.
    EXPECT_EQ(kernel.Reads("units_code"), 0);
    EXPECT_TRUE(EnumKeys(variable).empty());
  }
}

// Pairs a local variable with its single-sensor counterpart. The counterpart is named in full
// because the names follow no common pattern: sensor1_damping_value, but sensor_1_two_wire_offset.
struct LocalFloatCase {
  FloatVariableCase local;
  const char* sensorRow;  // the single sensor's variable with the same formats and unit
};

// Damping and offset: a new float type with the single sensor's formats and unit, no limits, and
// writable whatever the sensor type and wiring (they read nothing).
TEST(BothSensorFloatTest, NewFloatTypeWithTheSensorsFormatsAndUnitWithoutLimits) {
  const LocalFloatCase cases[] = {
      {{"sensor_bothsame_damping_value", kLabel, DeviceVariableText::kDampingHelp, {12}, "3.1f", "4.1f", true},
       "sensor1_damping_value"},
      {{"sensor_bothsame_two_wire_offset", kLabel, "kept help", {12}, "4.3f", "6.3f", true},
       "sensor_1_two_wire_offset"},
  };
  for (const auto& [c, sensorRow] : cases) {
    SCOPED_TRACE(c.name);
    auto variable = UsedVariable(c.name);
    const auto heldType = variable->TypeInfo();
    // A kernel that allows no reads shows that neither value depends on the sensor type or wiring.
    RunVarAttrs(c.name, variable, NoReadsKernel());
    ASSERT_NE(variable->TypeInfo(), heldType) << "a new type object";
    ExpectPlainFloatType(*variable->TypeInfo(), c);
    // Huge values of both signs as well as ordinary ones must pass, which shows that no limit is
    // attached to the type.
    for (const double value : {-1e30, -0.5, 0.0, 32.0, 1e30}) {
      EXPECT_TRUE(variable->CheckValue(Variant(value), true)) << value;
    }

    // The sensor's own offset reads its type and connection.
    UnitsKernel sensorKernel({"sensor_1_type", "sensor_1_connection"});
    const auto sensor = Computed(sensorRow, sensorKernel.Kernel());
    EXPECT_EQ(variable->TypeInfo()->DisplayFormat(), sensor->TypeInfo()->DisplayFormat());
    EXPECT_EQ(variable->TypeInfo()->EditFormat(), sensor->TypeInfo()->EditFormat());
    EXPECT_EQ(variable->ConstantUnit(), sensor->ConstantUnit());

    // A second evaluation starts from a new type again.
    const auto firstType = variable->MutableTypeInfo();
    // Marks the first type with a minimum. If the second evaluation reused that object or copied
    // its range, the minimum would still be set.
    firstType->SetMinValue(0, Variant(1.0));
    RunVarAttrs(c.name, variable, NoReadsKernel());
    EXPECT_NE(variable->TypeInfo(), firstType);
    EXPECT_FALSE(variable->TypeInfo()->IsMinValueSet(0));
  }
}

}  // namespace
}  // namespace qv::testing
