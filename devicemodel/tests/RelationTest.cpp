// Unit and refresh relations, arrays and collections: their lists, references with their reports
// at their own source positions, and recomputes that never lengthen a list.

#include <gtest/gtest.h>

#include "devicemodel/tests/FakeModel.h"

namespace qv {
namespace {

using testing::FakeModel;
using testing::MakeCollection;

// Computes relations, arrays and collections one by one on a fake model and checks the lists they
// end up with and the reports raised on the way. Tests prepare the kernel first, with values such
// as primary_variable_code and with collections, because references are resolved against it during
// the compute call. They then pass in an object for the model to fill, often the same one twice,
// to see what is replaced and what is kept. Reports pile up in m.gui->errors across computes of
// one model.
std::vector<std::string> Names(const DDDefinitionListPtr& list) {
  std::vector<std::string> names;
  for (const auto& definition : *list) names.push_back(definition->Name());
  return names;
}

// In this raw string each doubled backslash really is two characters, while the path below has
// forward slashes. Reports are compared as whole strings, so both spellings must stay exactly as
// they are.
const std::string kMain =
    R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)";
const std::string kRelations =
    "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602relations.dd";

// Gives the kernel a sensor1_measurement whose two members are variables (kind 0), so that
// references to its units and value resolve. It has to run before the compute call.
void SupplySensor1(FakeModel& m) {
  m.kernel->collections["sensor1_measurement"] = MakeCollection(
      "sensor1_measurement", {{"DIGITAL_UNITS", "sensor1_digital_units", 0}, {"DIGITAL_VALUE", "sensor1_digital_value", 0}});
}

TEST(RelationTest, UnitRelationsNameTheirUnitVariableAndUpdateList) {
  FakeModel m;
  auto relation = std::make_shared<DDUnitRelation>();
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "min_max_1_relation", relation);
  EXPECT_EQ(relation->UnitVariable()->Name(), "min_max_units_1");
  EXPECT_EQ(relation->UnitVariable()->Kind(), 0);
  // The order of the update list is part of the check: maximum before minimum.
  EXPECT_EQ(Names(relation->UpdateList()), (std::vector<std::string>{"max_value_1", "min_value_1"}));

  auto sensor = std::make_shared<DDUnitRelation>();
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "sensor1_measurement_relation", sensor);
  EXPECT_EQ(sensor->UpdateList()->Count(), 5);
  EXPECT_EQ(sensor->UpdateList()->Item(2)->Name(), "sensor1_digital_value_local");
}

TEST(RelationTest, ScalingUnitsFollowThePrimaryVariableOrKeepTheirUnitVariable) {
  FakeModel m;
  SupplySensor1(m);
  // Code 2 leads to sensor1_measurement, so the unit variable comes from its DIGITAL_UNITS member.
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{2});
  auto relation = std::make_shared<DDUnitRelation>();
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "scaling_units_relation", relation);
  EXPECT_EQ(relation->UnitVariable()->Name(), "sensor1_digital_units");
  EXPECT_TRUE(m.gui->errors.empty());

  // No element of deviceVariables has index 6, so the reference breaks. The relation object is the
  // one filled above and still holds the earlier unit variable.
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{6});
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "scaling_units_relation", relation);
  EXPECT_EQ(relation->UnitVariable()->Name(), "sensor1_digital_units") << "kept";
  // The update list does not depend on the failed reference and is built all the same.
  EXPECT_EQ(Names(relation->UpdateList()), (std::vector<std::string>{"upperRange_value", "lowerRange_value"}));
  // The first compute raised nothing, so both messages come from the second: one broken reference
  // reports twice at the same position.
  const std::string message = kMain + ": 464, 56: reference evaluates to Nothing";
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{message, message}));
}

TEST(RelationTest, RefreshRelationsBuildUpdateThenWatchListAndStayTheSameLength) {
  FakeModel m;
  // dynamic_variables[1] is primary_variable, whose RANGING is scaling.
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{2});
  SupplySensor1(m);
  auto relation = std::make_shared<DDRefreshRelation>();
  // The second run fills the same object again. Were the lists appended to and not rebuilt, the
  // count below would be 48 and not 24.
  for (int run = 0; run < 2; ++run)
    m.model->ComputeRefreshSpecifier(m.kernel, m.components, "sensor_1_connection_relation", relation);
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(m.gui->errors.empty()) << m.gui->errors.front();
  ASSERT_EQ(relation->UpdateList()->Count(), 24);
  EXPECT_EQ(relation->UpdateList()->Item(1)->Name(), "sensor1_digital_units");
  EXPECT_EQ(relation->UpdateList()->Item(17)->Name(), "sensor_1_upper_lower_trim_units");
  // The last two entries are reached through the RANGING member of primary_variable, which is why
  // the code had to be set first.
  EXPECT_EQ(relation->UpdateList()->Item(23)->Name(), "upperRange_value");
  EXPECT_EQ(relation->UpdateList()->Item(24)->Name(), "lowerRange_value");
  EXPECT_EQ(Names(relation->WatchList()), (std::vector<std::string>{"sensor_1_connection", "sensor_1_type"}));

  auto status = std::make_shared<DDRefreshRelation>();
  m.model->ComputeRefreshSpecifier(m.kernel, m.components, "TC_resistance_status_222", status);
  EXPECT_EQ(Names(status->UpdateList()), (std::vector<std::string>{"tc_resistance_status_2"}));
  EXPECT_EQ(Names(status->WatchList()), (std::vector<std::string>{"calibrator_mode", "tc_resistance_mode_code_2"}));
}

TEST(RelationTest, ReferencesReportAtTheirElementAndMemberPositions) {
  FakeModel m;
  SupplySensor1(m);
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{2});
  // dynamic_variables[1] yields nothing: every link of the three references reports.
  ON_CALL(*m.kernel, ReadArrayElement).WillByDefault(::testing::Return(nullptr));
  auto relation = std::make_shared<DDRefreshRelation>();
  m.model->ComputeRefreshSpecifier(m.kernel, m.components, "process_variable_range_values_relation", relation);
  // A reference that yields nothing is left out of its list; no empty entry takes its place.
  EXPECT_EQ(relation->UpdateList()->Count(), 0);
  EXPECT_EQ(relation->WatchList()->Count(), 0);
  // Pads the line to four places and the column to three: at(188, 27) gives ": 188, 27: ..." after
  // the path, while a line such as 1263 would follow the colon directly.
  const auto at = [](int line, int column) {
    return kRelations + ":" + (line < 1000 ? " " : "") + std::to_string(line) + "," + (column < 100 ? " " : "") +
           std::to_string(column) + ": reference evaluates to Nothing";
  };
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{at(188, 27), at(188, 43), at(188, 43), at(186, 27), at(186, 35),
                                                     at(186, 35), at(187, 27), at(187, 35), at(187, 35)}));
}

TEST(RelationTest, AReferenceToACollectionIsNoVariable) {
  FakeModel m;
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{2});
  // Here the member does resolve, but to analog_io of kind 9, a collection, where the relation
  // needs a variable.
  m.kernel->collections["sensor1_measurement"] =
      MakeCollection("sensor1_measurement", {{"DIGITAL_UNITS", "analog_io", 9}});
  auto relation = std::make_shared<DDUnitRelation>();
  // A recognisable starting value shows that the rejected reference leaves the unit variable
  // alone.
  relation->SetUnitVariable(DDDefinition::Create("before", 0));
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "scaling_units_relation", relation);
  EXPECT_EQ(relation->UnitVariable()->Name(), "before");
  // A wrong kind gives a single report with its own text, unlike the two for a reference that
  // yields nothing.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kMain + ": 464, 56: reference must evaluate to variables"}));
}

TEST(RelationTest, BurstTriggerUnitsReachTheBurstMessageMembers) {
  FakeModel m;
  m.kernel->collections["compat_burst_msg_1"] = MakeCollection(
      "compat_burst_msg_1",
      {{"BURST_UNIT", "compat_burst_trig_units_1", 0}, {"TRIGGER_LEVEL", "compat_burst_trig_level_1", 0}});
  auto relation = std::make_shared<DDUnitRelation>();
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "burst_trigger1_units_relation", relation);
  EXPECT_EQ(relation->UnitVariable()->Name(), "compat_burst_trig_units_1");
  EXPECT_EQ(Names(relation->UpdateList()), (std::vector<std::string>{"compat_burst_trig_level_1"}));

  // Message 2 has no members here: both references report at their own places.
  m.kernel->collections["compat_burst_msg_2"] = MakeCollection("compat_burst_msg_2", {});
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "burst_trigger2_units_relation", relation);
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kRelations + ": 249, 30: reference evaluates to Nothing",
                                                     kRelations + ": 250, 34: reference evaluates to Nothing"}));
}

TEST(ArrayTest, DeviceVariablesHoldSevenElementsInDDOrder) {
  FakeModel m;
  auto array = std::make_shared<DDArray>();
  // The compute call returns the object it was given, so callers holding the pointer see the
  // filled array.
  const auto original = array;
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(m.model->ComputeArrayAttrs(m.kernel, m.components, "deviceVariables", array), original);
  EXPECT_EQ(array->Label(), "Max dev vars");
  const auto& elements = *array->Elements();
  ASSERT_EQ(elements.Count(), 7);
  // Elements keep their declared order, so position and index differ: Item(4) has index 0 and
  // Item(7) has index 250. Code that wants a given index must compare Index() and not count
  // positions.
  const int indexes[] = {2, 3, 1, 0, 4, 5, 250};
  for (std::int32_t i = 1; i <= 7; ++i) {
    EXPECT_EQ(elements.Item(i)->Index(), indexes[i - 1]);
    EXPECT_EQ(elements.Item(i)->Definition()->Kind(), 9);
  }
  EXPECT_EQ(elements.Item(4)->Description(), "Differential Temp");
  EXPECT_EQ(elements.Item(7)->Definition()->Name(), "not_used_measurement");
  // Text is stored as declared, including a leading language tag; the description of element 4 has
  // none.
  EXPECT_EQ(elements.Item(7)->Description(), "|en|Not Used");
  EXPECT_EQ(elements.Item(7)->Help(), "");

  auto burst = std::make_shared<DDArray>();
  m.model->ComputeArrayAttrs(m.kernel, m.components, "burst_deviceVariables", burst);
  EXPECT_EQ(burst->Elements()->Count(), 6);
  auto trim = std::make_shared<DDArray>();
  m.model->ComputeArrayAttrs(m.kernel, m.components, "trim_deviceVariables", trim);
  EXPECT_EQ(trim->Elements()->Count(), 2);
}

TEST(ArrayTest, OtherArrays) {
  FakeModel m;
  auto sensors = std::make_shared<DDArray>();
  m.model->ComputeArrayAttrs(m.kernel, m.components, "sensor_variables", sensors);
  EXPECT_EQ(sensors->Label(), "|en|Sensor Variables");
  EXPECT_EQ(sensors->Help(), "Sensor Variables");
  ASSERT_EQ(sensors->Elements()->Count(), 2);
  EXPECT_EQ(sensors->Elements()->Item(2)->Description(), "Sensor 2");
  EXPECT_EQ(sensors->Elements()->Item(2)->Help(), "Sensor 2 Variables");

  auto vars = std::make_shared<DDArray>();
  // The same object is computed for two arrays in turn, and the second result replaces the first.
  m.model->ComputeArrayAttrs(m.kernel, m.components, "compat_burst_vars_0", vars);
  ASSERT_EQ(vars->Elements()->Count(), 8);
  EXPECT_EQ(vars->Elements()->Item(1)->Definition()->Name(), "burst_variable_code_1");
  EXPECT_EQ(vars->Elements()->Item(8)->Definition()->Name(), "burst_variable_code_8");
  // Indexes start at 0, so the eighth element has index 7.
  EXPECT_EQ(vars->Elements()->Item(8)->Index(), 7);
  m.model->ComputeArrayAttrs(m.kernel, m.components, "compat_burst_vars_2", vars);
  // Names for message 2 count from 0 and end in the message number, whereas those for message 0
  // run from 1 to 8.
  EXPECT_EQ(vars->Elements()->Item(1)->Definition()->Name(), "compat_burst_vars_0_2");
  EXPECT_EQ(vars->Elements()->Item(8)->Definition()->Name(), "compat_burst_vars_7_2");

  auto nested = std::make_shared<DDArray>();
  m.model->ComputeArrayAttrs(m.kernel, m.components, "compat_burst_vars", nested);
  // Kind 8: the element is itself an array, so this is an array of arrays.
  EXPECT_EQ(nested->Elements()->Item(3)->Definition()->Kind(), 8);
  auto factory = std::make_shared<DDArray>();
  m.model->ComputeArrayAttrs(m.kernel, m.components, "factory_protection_array", factory);
  EXPECT_EQ(factory->Elements()->Item(3)->Definition()->Name(), "final_assembly_number");
  EXPECT_EQ(factory->Label(), "") << "no label where the DD gives none";
}

TEST(CollectionTest, MembersByNameAndByReference) {
  FakeModel m;
  auto tracking = std::make_shared<DDCollection>();
  // A leftover label shows that computing clears it when the collection declares none.
  tracking->SetLabel("old");
  m.model->ComputeCollectionAttrs(m.kernel, m.components, "tracking_3_variables", tracking);
  EXPECT_EQ(tracking->Label(), "");
  ASSERT_EQ(tracking->Members()->Count(), 4);
  EXPECT_EQ(tracking->Members()->Item(1)->Name(), "TRACKING_VARIABLE");
  EXPECT_EQ(tracking->Members()->Item(1)->Definition()->Name(), "tracked_device_variable_3");
  EXPECT_EQ(tracking->Members()->Item(4)->Definition()->Name(), "min_value_3");

  // primary_variable with a code that no element carries: one report, the member kept without a
  // definition, the other members with theirs.
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{6});
  auto primary = std::make_shared<DDCollection>();
  // Each run adds one report while the member count stays at 3, so the members are rebuilt each
  // time.
  for (int run = 0; run < 2; ++run)
    m.model->ComputeCollectionAttrs(m.kernel, m.components, "primary_variable", primary);
  ASSERT_EQ(primary->Members()->Count(), 3);
  // Unlike a relation's list, a collection keeps the unresolved member in its place, so code
  // reading members has to allow for a null definition.
  EXPECT_FALSE(primary->Members()->Item(1)->Definition());
  EXPECT_EQ(primary->Members()->Item(2)->Definition()->Name(), "scaling");
  EXPECT_EQ(primary->Members()->Item(3)->Definition()->Kind(), 9);
  const std::string message = kMain + ": 438, 61: reference evaluates to Nothing";
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{message, message}));

  // With a valid code the element itself (a collection) is the member.
  m.kernel->values["secondary_variable_code"] = Variant(std::int16_t{250});
  auto secondary = std::make_shared<DDCollection>();
  m.model->ComputeCollectionAttrs(m.kernel, m.components, "secondary_variable", secondary);
  EXPECT_EQ(secondary->Members()->Item(1)->Definition()->Name(), "not_used_measurement");

  auto analog = std::make_shared<DDCollection>();
  m.model->ComputeCollectionAttrs(m.kernel, m.components, "analog_io", analog);
  // The label keeps its languages in one string, and nothing is picked out at this stage.
  EXPECT_EQ(analog->Label(), "AI|fr|Entrée analogique|de|Analogeingang|kt|.b.AI.e.");
  EXPECT_EQ(analog->Members()->Item(2)->Definition()->Name(), "loopCurrent");
}

}  // namespace
}  // namespace qv
