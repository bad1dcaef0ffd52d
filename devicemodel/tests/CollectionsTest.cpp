// Collections, arrays and the relations that reach through them: members and texts, the device
// variables' measurement collections, the burst message items, unit relations that give their unit
// through array and collection references, refresh relations and the reports of references that
// cannot be resolved.

#include <gtest/gtest.h>

#include <algorithm>

#include "devicemodel/tests/FakeModel.h"

namespace qv {
namespace {

using testing::FakeModel;

// Start of the reports from the main file. The raw literal keeps the doubled backslashes, whereas
// the relations path below uses forward slashes; both must match the report text exactly.
const std::string kMain =
    R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)";
const std::string kRelations =
    "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602relations.dd";

// Without a collection, a new one is made with a definition of kind 9. Passing one in fills the
// same object again, which lets a test check what a second run replaces and what it leaves alone.
DDCollectionPtr Collection(FakeModel& m, const std::string& name, DDCollectionPtr collection = nullptr) {
  if (!collection) {
    collection = std::make_shared<DDCollection>();
    collection->SetDefinition(DDDefinition::Create(name, 9));
  }
  return m.model->ComputeCollectionAttrs(m.kernel, m.components, name, collection);
}

// Fills a new array whose definition has kind 8. Tests that need earlier texts in the array call
// ComputeArrayAttrs themselves.
DDArrayPtr Array(FakeModel& m, const std::string& name) {
  auto array = std::make_shared<DDArray>();
  array->SetDefinition(DDDefinition::Create(name, 8));
  return m.model->ComputeArrayAttrs(m.kernel, m.components, name, array);
}

// "MEMBER=item" for each member, "MEMBER=-" without a definition.
std::vector<std::string> Members(const DDCollectionPtr& collection) {
  std::vector<std::string> members;
  for (const auto& member : *collection->Members())
    members.push_back(member->Name() + "=" + (member->Definition() ? member->Definition()->Name() : "-"));
  return members;
}

// Returns the first member of that name, or nullptr if there is none. The tests dereference the
// result directly, so the name asked for must be in the collection.
DDCollectionMemberPtr FindMember(const DDCollectionPtr& collection, const std::string& name) {
  for (const auto& member : *collection->Members())
    if (member->Name() == name) return member;
  return nullptr;
}

// Keeps the order of the list, which the relation tests compare as well. Every entry must hold a
// definition.
std::vector<std::string> Names(const DDDefinitionListPtr& list) {
  std::vector<std::string> names;
  for (const auto& definition : *list) names.push_back(definition->Name());
  return names;
}

TEST(CollectionsTest, MeasurementCollectionsShareTheirFirstFourteenMembers) {
  FakeModel m;
  const std::pair<const char*, const char*> collections[] = {
      {"sensor1_measurement", "sensor1_"},          {"sensor2_measurement", "sensor2_"},
      {"ambient_temperature", "electronics_temperature_"}, {"differential_measurement", "differential_"},
      {"sensor_avg_measurement", "average_"},       {"sensor_fg_measurement", "first_good_"},
      {"not_used_measurement", "not_used_measurement_"}};
  // The prefix is not always derived from the collection's name: ambient_temperature takes its
  // variables from electronics_temperature_ and sensor_avg_measurement from average_.
  for (const auto& [name, prefix] : collections) {
    SCOPED_TRACE(name);
    const std::string p = prefix;
    auto collection = Collection(m, name);
    Collection(m, name, collection);  // a second fill replaces the list
    auto members = Members(collection);
    const bool sensor = p == "sensor1_" || p == "sensor2_";
    // The two sensors add nine trim members to the shared fourteen. If the second fill appended
    // instead of replacing, the counts would be 46 and 28. The assertion also guards the cut to
    // fourteen members below.
    ASSERT_EQ(members.size(), sensor ? 23u : 14u);
    members.resize(14);
    // SIMULATED names the same variable in all seven collections; the other thirteen members
    // follow the prefix. DEVICE_FAMILY ends in fam_status, not in family_status, which belongs to
    // DEVICE_FAMILY_STATUS.
    EXPECT_EQ(members, (std::vector<std::string>{
                           "DIGITAL_UNITS=" + p + "digital_units", "DIGITAL_VALUE=" + p + "digital_value",
                           "UPPER_SENSOR_LIMIT=" + p + "upper_sensor_limit",
                           "LOWER_SENSOR_LIMIT=" + p + "lower_sensor_limit", "MINIMUM_SPAN=" + p + "minimum_span",
                           "DAMPING_VALUE=" + p + "damping_value", "SENSOR_SERIAL_NUMBER=" + p + "serial_number",
                           "DATA_QUALITY=" + p + "data_quality", "LIMIT_STATUS=" + p + "limit_status",
                           "DEVICE_FAMILY_STATUS=" + p + "family_status", "DEVICE_FAMILY=" + p + "fam_status",
                           "CLASSIFICATION=" + p + "classification", "SIMULATED=write_device_variable_code",
                           "UPDATE_TIME_PERIOD=" + p + "UpdatePeriod_int"}));
    // Kind 0 marks a plain variable. This also requires every member, trim members included, to
    // have a definition.
    for (const auto& member : *collection->Members()) EXPECT_EQ(member->Definition()->Kind(), 0);
    EXPECT_EQ(FindMember(collection, "DIGITAL_VALUE")->Description(), p == "not_used_measurement_" ? "Value" : "");
    EXPECT_EQ(FindMember(collection, "DAMPING_VALUE")->Description(), "|en|PV Damping");
    EXPECT_EQ(FindMember(collection, "UPDATE_TIME_PERIOD")->Description(), "Update Period");
    EXPECT_EQ(FindMember(collection, "UPDATE_TIME_PERIOD")->Help(), "");
    EXPECT_EQ(FindMember(collection, "LIMIT_STATUS")->Help(),
              "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).");
  }
  const auto sensor2 = Collection(m, "sensor2_measurement");
  auto trims = Members(sensor2);
  // The trim members start at position 14. Their names mix the sensor2_ and sensor_2_ spellings,
  // so they are written out rather than formed from the prefix.
  EXPECT_EQ((std::vector<std::string>(trims.begin() + 14, trims.end())),
            (std::vector<std::string>{
                "TRIM_POINT_SUPPORT=sensor2_trim_support", "TRIM_POINT_UNITS=sensor_2_upper_lower_trim_units",
                "UPPER_TRIM_POINT=sensor_2_upper_trim_point_value", "LOWER_TRIM_POINT=sensor_2_lower_trim_point_value",
                "MINIMUM_LOWER_TRIM_POINT=sensor2_minimumLTP", "MAXIMUM_LOWER_TRIM_POINT=sensor2_maximumLTP",
                "MINIMUM_UPPER_TRIM_POINT=sensor2_minimumUTP", "MAXIMUM_UPPER_TRIM_POINT=sensor2_maximumUTP",
                "MINIMUM_TRIM_DIFFERENTIAL=sensor2_minimum_trim_diff"}));
  // One string carries all translations: the leading text, then a language tag between bars before
  // each further text. Some strings, such as "|en|Term Temp", start with a tag instead.
  EXPECT_EQ(sensor2->Label(), "Snsr2|fr|Capteur 2|de|Meßwert Sensor 2|kt|sennsa-2");
  EXPECT_EQ(FindMember(sensor2, "DIGITAL_UNITS")->Description(), "Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni");
  const auto ambient = Collection(m, "ambient_temperature");
  EXPECT_EQ(ambient->Label(), "|en|Term Temp");
  // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
  // the rest of the long help open.
  EXPECT_EQ(ambient->Help().rfind("Electronics Temperature- Temperature of the electronics", 0), 0u);
  // Translations of long helps are not given: the helps hold their English text alone.
  EXPECT_EQ(ambient->Help().find('|'), std::string::npos);
  const auto serial = FindMember(ambient, "SENSOR_SERIAL_NUMBER");
  // The escapes are the two UTF-8 bytes of the degree sign. The space after them ends the second
  // escape, as a hexadecimal escape runs on over any hex digits that follow.
  EXPECT_EQ(serial->Description(), "Snsr s/n|fr|N\xC2\xB0 série capt|de|Sensor Seriennr.|kt|sennsa- .b.S/N.e.");
  EXPECT_EQ(serial->Help().find('|'), std::string::npos);
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(CollectionsTest, AnalogOutputAndRangeCarryTheirTexts) {
  FakeModel m;
  // Code 3 selects sensor2_measurement from deviceVariables. RANGE_UNITS of scaling then takes the
  // DIGITAL_UNITS member of that collection, which is why sensor2_digital_units is expected below.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{3});
  const auto analog = Collection(m, "analog_io");
  EXPECT_EQ(analog->Label(), "AI|fr|Entrée analogique|de|Analogeingang|kt|.b.AI.e.");
  EXPECT_EQ(analog->Help().rfind("Analog Input- Takes a process input", 0), 0u);
  EXPECT_EQ(analog->Help().find('|'), std::string::npos);
  EXPECT_EQ(Members(analog), (std::vector<std::string>{"ALARM_CODE=loop_alarm_code", "ANALOG_VALUE=loopCurrent",
                                                       "ANALOG_CHANNEL_FLAGS=loop_flags"}));
  EXPECT_EQ(FindMember(analog, "ANALOG_VALUE")->Description(), "|en|Analog Output Value");
  EXPECT_EQ(FindMember(analog, "ANALOG_CHANNEL_FLAGS")->Help(),
            "Analog Channel Flags- Defines the characteristics of the Analog Channel.");

  const auto scaling = Collection(m, "scaling");
  // Both collections carry the same help text, so a change to one has to be made to the other too.
  EXPECT_EQ(scaling->Help(), analog->Help());
  EXPECT_EQ(Members(scaling),
            (std::vector<std::string>{"RANGE_UNITS=sensor2_digital_units", "LOWER_RANGE_VALUE=lowerRange_value",
                                      "UPPER_RANGE_VALUE=upperRange_value", "PERCENT_RANGE=percentRange",
                                      "TRANSFER_FUNCTION=transfer_function"}));
  EXPECT_EQ(FindMember(scaling, "RANGE_UNITS")->Description(), "Rnge unit|fr|Unité échelle|de|Einheit|kt|rennzi tanni");
  EXPECT_EQ(FindMember(scaling, "TRANSFER_FUNCTION")->Description(),
            "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu");
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(CollectionsTest, SensorTrackingAndBurstMessageCollections) {
  FakeModel m;
  const auto sensor = Collection(m, "sensor_1_variables");
  EXPECT_EQ(sensor->Label(), "|en|Sensor 1 Collection");
  EXPECT_EQ(sensor->Help(), "Collection of Sensor 1 Variables");
  const auto members = Members(sensor);
  // The assertion stops the test before the fixed positions up to 18 are read from a shorter list.
  ASSERT_EQ(members.size(), 19u);
  EXPECT_EQ(members[0], "SENSOR_TYPE=sensor_1_type");
  EXPECT_EQ(members[10], "TC_DEGRA_THRESHOLD=sensor_1_tc_degra_thresh");
  EXPECT_EQ(members[17], "SPECIAL_SENSOR_COEFF_DELTA=sensor_1_special_snsr_coeff_delta");
  EXPECT_EQ(members[18], "SPECIAL_SENSOR_COEFF_BETA=sensor_1_special_snsr_coeff_beta");
  EXPECT_EQ(Members(Collection(m, "sensor_2_variables"))[1], "SENSOR_CONN=sensor_2_connection");

  // The earlier texts tell an empty text from one that is not set. This collection sets empty
  // texts, so "old" has to disappear; a label left as nullptr in the spec would leave it in place.
  auto tracking = std::make_shared<DDCollection>();
  tracking->SetLabel("old");
  tracking->SetHelp("old");
  Collection(m, "tracking_3_variables", tracking);
  EXPECT_EQ(tracking->Label(), "");
  EXPECT_EQ(tracking->Help(), "");

  // The opposite case: primary_variable sets no label, so the one already on the object survives
  // the fill.
  auto primary = std::make_shared<DDCollection>();
  primary->SetLabel("kept");
  // The DEVICE_VARIABLE member is chosen by this code, so it is given a value that exists in the
  // array, 2 for sensor 1.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{2});
  Collection(m, "primary_variable", primary);
  EXPECT_EQ(primary->Label(), "kept");

  // Message 0 uses the names without a number suffix, apart from compat_burst_mode_0. Message 2
  // below shows the suffixed form for the same eight members.
  EXPECT_EQ(Members(Collection(m, "compat_burst_msg_0")),
            (std::vector<std::string>{"COMMAND_NUMBER=burst_command_number", "UPDATE_PERIOD=update_period_int",
                                      "MAX_UPDATE_PERIOD=max_update_period_int",
                                      "BURST_MODE_SELECT=compat_burst_mode_0",
                                      "BURST_TRIGGER_MODE=burst_message_trigger_mode",
                                      "BURST_CLASSIFICATION=burst_trigger_classification",
                                      "BURST_UNIT=burst_trigger_units", "TRIGGER_LEVEL=trigger_level"}));
  EXPECT_EQ(Members(Collection(m, "compat_burst_msg_2")),
            (std::vector<std::string>{"COMMAND_NUMBER=compat_burst_cmd_2", "UPDATE_PERIOD=compat_update_per_int_2",
                                      "MAX_UPDATE_PERIOD=compat_max_update_per_int_2",
                                      "BURST_MODE_SELECT=compat_burst_mode_2",
                                      "BURST_TRIGGER_MODE=compat_burst_trig_mode_2",
                                      "BURST_CLASSIFICATION=compat_burst_trig_class_2",
                                      "BURST_UNIT=compat_burst_trig_units_2", "TRIGGER_LEVEL=compat_burst_trig_level_2"}));
}

TEST(CollectionsTest, DynamicVariablesNameTheDeviceVariableTheirCodeSelects) {
  FakeModel m;
  // 250 is a real index of deviceVariables, the one for the unused variable, although the other
  // indexes run only from 0 to 5.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{250});
  const auto primary = Collection(m, "primary_variable");
  EXPECT_EQ(Members(primary), (std::vector<std::string>{"DEVICE_VARIABLE=not_used_measurement", "RANGING=scaling",
                                                        "DAQ=analog_io"}));
  // The member leads to a whole collection, kind 9, not to a variable of kind 0, so that further
  // references can go on through it.
  EXPECT_EQ(FindMember(primary, "DEVICE_VARIABLE")->Definition()->Kind(), 9);
  EXPECT_TRUE(m.gui->errors.empty());

  // An unknown code: one report, the member kept without a definition, the others as usual.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{7});
  // The same object is filled again, so the "-" below also shows that the definition of the
  // earlier run does not linger.
  Collection(m, "primary_variable", primary);
  EXPECT_EQ(Members(primary), (std::vector<std::string>{"DEVICE_VARIABLE=-", "RANGING=scaling", "DAQ=analog_io"}));
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kMain + ": 438, 61: reference evaluates to Nothing"}));

  m.gui->errors.clear();
  // A negative code has no element either. It is given as a signed 16-bit value, since an unsigned
  // byte could not hold -1.
  m.kernel->values["quaternary_variable_code"] = Variant(std::int16_t{-1});
  EXPECT_EQ(Members(Collection(m, "quaternary_variable")), (std::vector<std::string>{"DEVICE_VARIABLE=-"}));
  // primary_variable_code is still 7 from the step above, so RANGE_UNITS finds no device variable.
  // The errors were cleared in between, and both reads since then are checked together.
  const auto scaling = Collection(m, "scaling");
  EXPECT_EQ(Members(scaling)[0], "RANGE_UNITS=-");
  const std::string q = kMain + ": 459, 61: reference evaluates to Nothing";
  const std::string s = kMain + ": 505, 73: reference evaluates to Nothing";
  // The DEVICE_VARIABLE reference reports once, while the RANGE_UNITS reference reports twice. The
  // count is part of the expected behaviour, as is the order of the two reads.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{q, s, s}));
}

TEST(CollectionsTest, ArraysCarryTheirTextsAndReachTheBurstItems) {
  FakeModel m;
  const auto devices = Array(m, "deviceVariables");
  EXPECT_EQ(devices->Label(), "Max dev vars");
  EXPECT_EQ(devices->Help().rfind("Maxium Number of Device Variables- This indicates", 0), 0u);
  // The count is asserted first because the next statement dereferences begin(), which an empty
  // list would not allow.
  ASSERT_EQ(devices->Elements()->Count(), 7);
  const auto first = *devices->Elements()->begin();
  // The elements keep the order in which they are declared, not the order of their index: the
  // first has index 2, and 0 comes fourth.
  EXPECT_EQ(first->Index(), 2);
  EXPECT_EQ(first->Help(), "Sensor 1 Measurement- Measurement associated with Sensor 1 connection.");
  std::vector<std::int16_t> indexes;
  // The help starts as "x" so that the empty text expected at the end can come only from the last
  // element, not from a loop that never ran.
  std::string lastDescription, lastHelp = "x";
  for (const auto& element : *devices->Elements()) {
    indexes.push_back(element->Index());
    lastDescription = element->Description();
    lastHelp = element->Help();
  }
  EXPECT_EQ(indexes, (std::vector<std::int16_t>{2, 3, 1, 0, 4, 5, 250}));
  EXPECT_EQ(lastDescription, "|en|Not Used");
  EXPECT_EQ(lastHelp, "");
  EXPECT_EQ(Array(m, "trim_deviceVariables")->Help(), devices->Help());

  // As with the tracking collection, an empty label is set here and replaces the earlier one.
  auto tracking = std::make_shared<DDArray>();
  tracking->SetLabel("old");
  m.model->ComputeArrayAttrs(m.kernel, m.components, "tracking_variables", tracking);
  EXPECT_EQ(tracking->Label(), "");
  EXPECT_EQ(tracking->Help(), "");

  // compat_burst_vars[1][7] through the kernel: the slot variable of message 1.
  const auto slots = m.kernel->ReadArrayElement(Array(m, "compat_burst_vars"), Variant(std::int16_t{1}));
  // The first index picks the message and yields a nested array, the second picks the slot. The
  // variable's name has them the other way round: message 1, slot 7 gives compat_burst_vars_7_1.
  ASSERT_TRUE(slots);
  const auto slot = m.kernel->ReadArrayElement(slots->Array(), Variant(std::int16_t{7}));
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->ObjectDefinition()->Name(), "compat_burst_vars_7_1");
  // An index without an element gives an empty result and does not throw.
  EXPECT_FALSE(m.kernel->ReadArrayElement(Array(m, "compat_burst_vars"), Variant(std::int16_t{3})));
}

// The unit variable must come out as the variable at the end of the chain, not as the array or
// collection passed on the way. Dependents are the variables shown in that unit.
TEST(CollectionsTest, UnitRelationsGiveTheirUnitThroughArrayAndCollectionReferences) {
  FakeModel m;
  auto burst = std::make_shared<DDUnitRelation>();
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "burst_trigger1_units_relation", burst);
  EXPECT_EQ(burst->UnitVariable()->Name(), "compat_burst_trig_units_1");
  EXPECT_EQ(burst->UnitVariable()->Kind(), 0);
  EXPECT_EQ(Names(burst->Dependents()), (std::vector<std::string>{"compat_burst_trig_level_1"}));

  // The range values follow the unit of the device variable mapped to the primary variable.
  auto scaling = std::make_shared<DDUnitRelation>();
  // Code 1 selects ambient_temperature, and its DIGITAL_UNITS member is
  // electronics_temperature_digital_units.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{1});
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "scaling_units_relation", scaling);
  EXPECT_EQ(scaling->UnitVariable()->Name(), "electronics_temperature_digital_units");
  // The same relation is computed again with another code. The unit follows the new code, since
  // references are resolved at each run, and the two dependents are not doubled.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{250});
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "scaling_units_relation", scaling);
  EXPECT_EQ(scaling->UnitVariable()->Name(), "not_used_measurement_digital_units");
  EXPECT_EQ(Names(scaling->Dependents()), (std::vector<std::string>{"upperRange_value", "lowerRange_value"}));
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(CollectionsTest, AMissingBurstMessageIsReportedInOrderAndTheRelationGoesOn) {
  FakeModel m;
  // compat_burst_messages without its element 2.
  ON_CALL(*m.kernel, GetArray).WillByDefault([&m](const DDDefinitionPtr& definition) {
    // Takes the array as the fake kernel builds it and changes only compat_burst_messages, so
    // lookups of other arrays behave as usual.
    auto array = m.kernel->Array(definition->Name());
    if (definition->Name() == "compat_burst_messages") {
      // A new list is filled with the elements to keep and then set on the array, so nothing is
      // removed from a list while it is being walked.
      auto elements = std::make_shared<DDArrayElementList>();
      for (const auto& element : *array->Elements())
        if (element->Index() != 2) elements->Add(element, 0, 0);
      array->SetElements(elements);
    }
    return array;
  });
  auto relation = std::make_shared<DDUnitRelation>();
  // A unit from an earlier run makes visible what an unresolved reference does to it.
  relation->SetUnitVariable(DDDefinition::Create("previous_units", 0));
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "burst_trigger2_units_relation", relation);
  const std::string unit = kRelations + ": 249, 30: reference evaluates to Nothing";
  const std::string level = kRelations + ": 250, 34: reference evaluates to Nothing";
  // The unit is resolved before the dependents, so both of its reports come first. The failed unit
  // does not stop the run: the reference for the level is still tried and reported.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{unit, unit, level, level}));
  // The two parts end differently. An unresolved unit leaves the previous unit variable in place,
  // whereas the list of dependents is set anew and, with its single entry left out, is empty.
  EXPECT_EQ(relation->UnitVariable()->Name(), "previous_units");
  EXPECT_EQ(relation->Dependents()->Count(), 0);

  m.gui->errors.clear();
  // Message 0 is still in the reduced array. Computing its relation on the same object replaces
  // the kept unit and the empty list, so nothing of the failed run remains.
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "burst_trigger0_units_relation", relation);
  EXPECT_EQ(relation->UnitVariable()->Name(), "burst_trigger_units");
  EXPECT_EQ(Names(relation->Dependents()), (std::vector<std::string>{"trigger_level"}));
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(CollectionsTest, RefreshRelationsMarkTheVariableTheirCodeSelects) {
  FakeModel m;
  // Code 3 leads through primary_variable to sensor2_measurement, whose DIGITAL_VALUE is
  // sensor2_digital_value. The triggers are the same for any code.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{3});
  auto relation = std::make_shared<DDRefreshRelation>();
  m.model->ComputeRefreshSpecifier(m.kernel, m.components, "process_variable_range_values_relation", relation);
  EXPECT_EQ(Names(relation->Dependents()), (std::vector<std::string>{"sensor2_digital_value"}));
  EXPECT_EQ(Names(relation->Triggers()), (std::vector<std::string>{"upperRange_value", "lowerRange_value"}));
  EXPECT_TRUE(m.gui->errors.empty());
}

// A code outside deviceVariables: every relation reached through it reports and goes on, none ends
// with an error.
TEST(CollectionsTest, ACodeOutsideTheArrayIsReportedAndTheRelationsGoOn) {
  // Three ways to miss the array: a small number without an element, a number beyond the 16-bit
  // range of an element index, and a text that is no number. All three must give the same reports.
  const Variant codes[] = {Variant(std::uint8_t{7}), Variant(std::int32_t{70000}), Variant(std::string("x"))};
  for (const auto& code : codes) {
    SCOPED_TRACE(DebugText(code));
    // A fresh model for each code keeps reports and stored values of the previous one out of the
    // checks.
    FakeModel m;
    m.kernel->values["primary_variable_code"] = code;
    auto refresh = std::make_shared<DDRefreshRelation>();
    // The assertion stops the test on an exception, as the lists of a relation left half filled
    // would say nothing useful below.
    ASSERT_NO_THROW(m.model->ComputeRefreshSpecifier(m.kernel, m.components,
                                                     "process_variable_range_values_relation", refresh));
    // The only dependent is reached through the code, so the list is empty but present. The
    // triggers are named directly and stay complete.
    EXPECT_EQ(refresh->Dependents()->Count(), 0);
    EXPECT_EQ(Names(refresh->Triggers()), (std::vector<std::string>{"upperRange_value", "lowerRange_value"}));
    const std::string r3 = kRelations + ": 188, 43: reference evaluates to Nothing";
    const std::string pv = kMain + ": 438, 61: reference evaluates to Nothing";
    // primary_variable is filled on the way and reports its own member first (the fake kernel
    // fills the collections again at every lookup, so the triggers' way adds reports of its own).
    ASSERT_GE(m.gui->errors.size(), 3u);
    // The order follows the path of the reference: primary_variable is filled first and reports
    // its own member, then the relation reports its reference twice. Later reports are left out of
    // this comparison.
    EXPECT_EQ((std::vector<std::string>(m.gui->errors.begin(), m.gui->errors.begin() + 3)),
              (std::vector<std::string>{pv, r3, r3}));
    // Counts only the reports that start with the relations path. Exactly two means that the one
    // unresolved reference is reported there and nothing else is, however many reports the main
    // file adds.
    EXPECT_EQ(std::count_if(m.gui->errors.begin(), m.gui->errors.end(),
                            [&](const std::string& e) { return e.rfind(kRelations, 0) == 0; }),
              2);

    // The reports of the refresh relation are dropped so that the exact comparison below sees the
    // unit relation alone.
    m.gui->errors.clear();
    auto unit = std::make_shared<DDUnitRelation>();
    ASSERT_NO_THROW(m.model->ComputeUnitSpecifier(m.kernel, m.components, "scaling_units_relation", unit));
    const std::string s = kMain + ": 464, 56: reference evaluates to Nothing";
    // This unit reference is reported at a position in the main file, and no report from filling
    // primary_variable comes before it, so the list can be compared in full.
    EXPECT_EQ(m.gui->errors, (std::vector<std::string>{s, s}));
    // The dependents are named directly and are set even though the unit could not be resolved.
    EXPECT_EQ(Names(unit->Dependents()), (std::vector<std::string>{"upperRange_value", "lowerRange_value"}));
  }
}

}  // namespace
}  // namespace qv
