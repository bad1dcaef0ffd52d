// Burst mode, burst message selection, event notification, the method-local alarm, trigger and
// scale variables, and the min/max dates and time stamps.

#include <optional>

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDValueList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAreArray;

// What the procedure does to the read and write flags. The attribute test uses the enumerator's
// number as an index into two arrays, so a change of order or a new enumerator must be made there
// as well. Kept expects the flags as the test sets them beforehand: write on, read off.
enum class Handles { Kept, Read, Write, ReadWrite };

// Expected attributes of one variable. The type code decides which fields are checked: largest and
// keys for 4 (enumeration) and 5 (bit enumeration), keys and source for 6 (index), and neither
// largest nor keys for the numeric and date types.
struct Case {
  const char* name;
  const char* label;  // nullptr: not set by the procedure
  std::vector<std::int32_t> classes;
  Handles handling;
  std::int32_t typeCode;
  std::int32_t size;               // -1: not checked (float)
  std::int32_t largest;            // enumerated: highest value; bit-enumerated: highest mask
  std::vector<std::int32_t> keys;  // entries in order; index values for an index
  // Left out for variables with texts of their own, which must then request no code table. An
  // index row has to name its array, since the test uses this as a map key without checking for
  // null.
  const char* source = nullptr;    // code table copied from, or array indexed
};

// Both ends are included: Range(1, 3) gives 1, 2, 3. A last value below the first gives an empty
// list.
std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> values;
  for (std::int32_t v = first; v <= last; ++v) values.push_back(v);
  return values;
}

// The unit codes a trigger may use, with gaps at 125 to 129, 156 to 159, 170 to 234 and 240 to
// 249. That makes 124 + 26 + 10 + 5 + 4 = 169 codes, and so 169 expected reads of the code table.
std::vector<std::int32_t> TriggerUnitCodes() {
  std::vector<std::int32_t> codes = Range(1, 124);
  // Only the first pair names its type; the other braces are converted to the type it fixes.
  for (const auto& [first, last] : {std::pair{130, 155}, {160, 169}, {235, 239}, {250, 253}}) {
    const auto part = Range(first, last);
    codes.insert(codes.end(), part.begin(), part.end());
  }
  return codes;
}

// Builds the rows for the attribute test: the single variables, then the eight burst slots, then
// the compat variables. A variable name may appear only once, because it becomes the test name and
// GoogleTest refuses duplicates.
std::vector<Case> Cases() {
  auto classification = Range(64, 91);
  // Class 0 goes in front of 64 to 91, giving 29 entries in the order in which they must be added.
  classification.insert(classification.begin(), 0);
  // The index values in array order, not sorted: 2 comes first and 250 last. The order is part of
  // the check.
  const std::vector<std::int32_t> slots = {2, 3, 1, 0, 4, 5, 250};
  std::vector<Case> cases = {
      {"burst_trigger_units", "Burst Trigger Units", {1}, Handles::Kept, 4, 1, 253, TriggerUnitCodes(), "units_code"},
      {"burst_mode_control_code", nullptr, {12}, Handles::Kept, 4, 1, 253, {0, 1, 2, 3, 250, 251, 252, 253}},
      {"burst_trigger_classification", "Burst Trigger Class", {1}, Handles::Kept, 4, 1, 91, classification,
       "device_variable_classification_codes"},
      {"burst_message_trigger_mode_codes", nullptr, {12}, Handles::Kept, 4, 1, 4, {0, 1, 2, 3, 4}},
      {"event_nofication_control_codes", nullptr, {12}, Handles::Kept, 4, 1, 3, {0, 1, 2, 3}},
      {"event_status_codes", nullptr, {12}, Handles::Kept, 4, 1, 4, {1, 2, 4}},
      {"event_status", "Event Status", {7, 9}, Handles::Read, 5, 1, 4, {1, 2, 4}, "event_status_codes"},
      {"event_notification_control_n", "Event Notification Control", {7}, Handles::Kept, 4, 1, 3, {0, 1, 2, 3},
       "event_nofication_control_codes"},
      {"burst_mode_select", "|en|Burst Message 1", {7}, Handles::Write, 4, 1, 1, {1, 0}},
      {"burst_message_trigger_mode", "Burst Msg Trigger Mode", {7}, Handles::Kept, 4, 1, 4, {0, 1, 2, 3, 4},
       "burst_message_trigger_mode_codes"},
      {"burst_message_trigger_mode_local", "Burst Msg Trigger Mode", {12}, Handles::Kept, 4, 1, 4, {0, 1, 2, 3, 4},
       "burst_message_trigger_mode_codes"},
      {"burst_command_number", "|en|Message 1 Content", {7}, Handles::Kept, 4, 2, 110, {110, 48, 33, 9, 3, 2, 1}},
      {"burst_message_number", "Burst Message Number", {12}, Handles::Kept, 6, 1, 0, {0, 1, 2},
       "compat_burst_messages"},
      {"alarm_saturation_type_ext_local", "Alarm/Saturation Type", {12}, Handles::Kept, 4, 1, 3, {0, 1, 2, 3}},
      {"update_period_int", "Update Period", {8}, Handles::Kept, 3, 4, 0, {}},
      {"max_update_period_int", "Max Update Period", {8}, Handles::Kept, 3, 4, 0, {}},
      {"total_number_burst_messages", "Total Burst Msgs", {8}, Handles::Read, 3, 1, 0, {}},
      {"trigger_level", "Burst Trigger Level", {8}, Handles::ReadWrite, 0, -1, 0, {}},
      {"low_local", "", {12}, Handles::Kept, 0, -1, 0, {}},
      {"high_local", "", {12}, Handles::Kept, 0, -1, 0, {}},
      {"date_min", "Date|fr|Date|de|Datum|kt|hiduke", {8}, Handles::Kept, 11, 3, 0, {}},
      {"date_max", "Date|fr|Date|de|Datum|kt|hiduke", {8}, Handles::Kept, 11, 3, 0, {}},
      {"min_time_stamp_int_1", "", {8, 9}, Handles::Read, 3, 4, 0, {}},
      {"max_time_stamp_int_1", "", {8, 9}, Handles::Read, 3, 4, 0, {}},
  };
  // The eight slots differ only in name and label, so the loop below fills in the rest of each
  // row. The first four labels carry a language tag, the last four do not.
  static const std::pair<const char*, const char*> kSlots[] = {
      {"burst_variable_code_1", "|en|First Variable"}, {"burst_variable_code_2", "|en|Second Variable"},
      {"burst_variable_code_3", "|en|Third Variable"},  {"burst_variable_code_4", "|en|Fourth Variable"},
      {"burst_variable_code_5", "Burst var 5 is"},      {"burst_variable_code_6", "Burst var 6 is"},
      {"burst_variable_code_7", "Burst var 7 is"},      {"burst_variable_code_8", "Burst var 8 is"}};
  for (const auto& [slot, label] : kSlots) {
    cases.push_back({slot, label, {7}, Handles::Kept, 6, 1, 0, slots, "deviceVariables"});
  }
  // The same order as the slots above but without 250; used by the rows indexing
  // burst_deviceVariables.
  const std::vector<std::int32_t> burstSlots = {2, 3, 1, 0, 4, 5};
  const std::vector<Case> compat = {
      {"select_messages_local", "", {12}, Handles::ReadWrite, 4, 1, 3, {0, 1, 2, 3}},
      {"compat_burst_mode_0", "Burst Message 1", {8}, Handles::Kept, 4, 1, 1, {0, 1}},
      {"compat_burst_mode_1", "Burst Message 2", {8}, Handles::Kept, 4, 1, 1, {0, 1}},
      {"compat_burst_mode_2", "Burst Message 3", {8}, Handles::Kept, 4, 1, 1, {0, 1}},
      {"compat_burst_cmd_1", "Message 2 Content", {8}, Handles::Kept, 4, 2, 110, {1, 2, 3, 9, 33, 48, 110}},
      {"compat_burst_cmd_2", "Message 3 Content", {8}, Handles::Kept, 4, 2, 110, {1, 2, 3, 9, 33, 48, 110}},
      {"compat_burst_vars_1_0", "|en|Second Variable", {8}, Handles::Read, 6, 1, 0, slots, "deviceVariables"},
      {"compat_burst_vars_4_0", "Burst Variable Code", {8}, Handles::Kept, 6, 1, 0, slots, "deviceVariables"},
      {"compat_burst_vars_0_1", "First and Trigger Variable", {8}, Handles::Read, 6, 1, 0, burstSlots,
       "burst_deviceVariables"},
      {"compat_burst_vars_3_1", "Fourth Variable", {8}, Handles::Read, 6, 1, 0, slots, "deviceVariables"},
      {"compat_burst_vars_7_1", "Burst Variable Code", {8}, Handles::Kept, 6, 1, 0, slots, "deviceVariables"},
      {"compat_burst_vars_0_1_local", "First and Trigger Variable", {12}, Handles::ReadWrite, 6, 1, 0, burstSlots,
       "burst_deviceVariables"},
      {"compat_burst_vars_2_1_local", "Third Variable", {12}, Handles::ReadWrite, 6, 1, 0, slots, "deviceVariables"},
      {"compat_burst_vars_0_2", "Burst var 1 is", {8}, Handles::Read, 6, 1, 0, burstSlots, "burst_deviceVariables"},
      {"compat_burst_vars_5_2", "Burst var 6 is", {8}, Handles::Kept, 6, 1, 0, slots, "deviceVariables"},
      {"compat_burst_vars_3_2_local", "Burst var 4 is", {12}, Handles::ReadWrite, 6, 1, 0, slots, "deviceVariables"},
      {"compat_update_per_int_1", "Trigger Update Rate (0.5-3600 sec)", {8}, Handles::Kept, 3, 4, 0, {}},
      {"compat_max_update_per_int_2", "Default Update Rate (0.5-3600 sec)", {8}, Handles::Kept, 3, 4, 0, {}},
      {"compat_burst_trig_level_1", "Trigger Level", {8}, Handles::ReadWrite, 0, -1, 0, {}},
      {"compat_burst_trig_level_2", "Trigger Level", {8}, Handles::ReadWrite, 0, -1, 0, {}},
      {"compat_burst_trig_mode_1", "Trigger Mode", {8}, Handles::Kept, 4, 1, 4, {0, 1, 2, 3, 4},
       "burst_message_trigger_mode_codes"},
      {"compat_burst_trig_class_2", "Burst Trigger Class", {8}, Handles::Kept, 4, 1, 91, classification,
       "device_variable_classification_codes"},
      {"compat_burst_trig_units_1", "Burst Trigger Units", {8}, Handles::Kept, 4, 1, 253, TriggerUnitCodes(),
       "units_code"},
      {"compat_burst_trig_units_2", "Burst Trigger Units", {8}, Handles::Kept, 4, 1, 253, TriggerUnitCodes(),
       "units_code"},
  };
  cases.insert(cases.end(), compat.begin(), compat.end());
  return cases;
}

// Runs an array's own procedure on an empty array. An unknown name is recorded as a failure but
// still yields an empty array instead of null, so the calling test can carry on to its other
// checks.
DDArrayPtr ComputedArray(const std::string& name) {
  auto array = std::make_shared<DDArray>();
  const auto procedure = FindArrayAttrs(name);
  if (!procedure) {
    ADD_FAILURE() << "no procedure for " << name;
    return array;
  }
  return procedure(nullptr, nullptr, array);
}

// A kernel serving the code tables through their procedures and arrays as the model computes them.
struct ModelKernel {
  // The action below captures this, so the object must stay where it was built: a copy or a moved
  // kernel would keep filling the first one's maps.
  ModelKernel() {
    for (const char* table : {"units_code", "device_variable_classification_codes", "burst_message_trigger_mode_codes",
                              "event_status_codes", "event_nofication_control_codes", "burst_command_number",
                              "compat_burst_cmd_1", "compat_burst_cmd_2"}) {
      // Only these tables are held; a variable that copies from another table needs it added here
      // first.
      tables.Hold(table);
    }
    EXPECT_CALL(*tables.Mock(), GetArray(::testing::_)).WillRepeatedly([this](const DDDefinitionPtr& definition) {
      // The first request for a name creates an empty slot, which the next lines fill. Later
      // requests return the same array, so a test can compare pointers to see which array a
      // variable was given.
      auto& held = arrays[definition->Name()];
      if (!held.first) {
        held.first = ComputedArray(definition->Name());
        held.second = DDObject::Create(held.first);
      }
      // Counts requests, not computations, so a repeated request for an array already held is
      // noticed too.
      ++arrayReads;
      return held.first;
    });
  }
  CodeTableKernel tables;
  std::map<std::string, std::pair<DDArrayPtr, std::shared_ptr<DDObject>>> arrays;
  int arrayReads = 0;
};

class BurstAndEventVariableTest : public ::testing::TestWithParam<Case> {};

// Evaluates a variable against the model kernel and compares it with its row: first the common
// attributes, then the entries by type code, and last where the texts came from and how many reads
// that took.
TEST_P(BurstAndEventVariableTest, AttributesAndEntries) {
  const auto& c = GetParam();
  ModelKernel kernel;
  auto variable = UsedVariable(c.name);
  // Write on and read off is the starting point that the Kept rows must still show at the end.
  variable->SetHandling(0, true);
  variable->SetHandling(1, false);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.tables.Kernel()), variable);

  EXPECT_EQ(variable->Label(), c.label ? c.label : "kept label");
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  // Indexed by Handles in the order Kept, Read, Write, ReadWrite. A Read row, for example, takes
  // position 1 of both arrays: write false, read true.
  const bool writes[] = {true, false, true, true};
  const bool reads[] = {false, true, false, true};
  EXPECT_EQ(variable->Handling(0), writes[static_cast<int>(c.handling)]);
  EXPECT_EQ(variable->Handling(1), reads[static_cast<int>(c.handling)]);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), c.typeCode);
  // Compares two truth values: the type object must be new for type code 0 and the same as before
  // for the others.
  EXPECT_EQ(variable->TypeInfo() != heldType, c.typeCode == 0) << "only a float gets a new type";
  if (c.size >= 0) {
    EXPECT_EQ(type.Size(), c.size);
  }
  switch (c.typeCode) {
    case 4:
      EXPECT_EQ(type.MaxEnumValue(), c.largest);
      EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.keys));
      break;
    case 5:
      EXPECT_EQ(type.MaxBitMask(), c.largest);
      EXPECT_THAT(BitMasks(variable), ElementsAreArray(c.keys));
      // The bits carry a description but no status classes.
      for (const auto& bit : *type.BitEnumValues()) EXPECT_EQ(bit->StatusClasses(), nullptr);
      break;
    case 6: {
      std::vector<std::int32_t> indices;
      for (const auto& value : *type.IndexValues()) indices.push_back(value.ToLong());
      EXPECT_THAT(indices, ElementsAreArray(c.keys));
      // Compares the array object itself, so an equal copy would not do.
      EXPECT_EQ(type.IndexArray(), kernel.arrays[c.source].first);
      EXPECT_EQ(kernel.arrayReads, 1);
      break;
    }
    default:
      break;
  }
  // Index rows are left out because their source is an array, served by GetArray and counted
  // above.
  if (c.source && c.typeCode != 6) {
    // One read of the code table per entry, its descriptions copied, helps empty.
    EXPECT_EQ(kernel.tables.Reads(c.source), static_cast<int>(c.keys.size()));
    const auto table = StoredTable(kernel.tables, c.source);
    const auto texts = EntryTexts(variable);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // Entries are matched by position, relying on the order checked above. The table is an
      // enumeration even where the variable holds bits, as with event_status, so the expected text
      // comes from EnumValue in both cases.
      EXPECT_EQ(texts[i].first, table->TypeInfo()->EnumValue(c.keys[i])->Description());
      EXPECT_EQ(texts[i].second, "");
    }
  } else if (c.typeCode != 6) {
    // Index rows do not get here, as some of them do read a variable: compat_burst_vars_0_1 looks
    // at compat_burst_cmd_1 to decide whether it is writable.
    EXPECT_TRUE(kernel.tables.Definitions().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Variables, BurstAndEventVariableTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Slots that follow their message's content are writable for content 9 and 33 only; the content is
// read once per comparison.
TEST(BurstSlotHandlingTest, WritableWhileTheContentCarriesDeviceVariables) {
  const std::pair<const char*, const char*> slots[] = {
      {"compat_burst_vars_2_0", "burst_command_number"}, {"compat_burst_vars_0_1", "compat_burst_cmd_1"},
      {"compat_burst_vars_3_1", "compat_burst_cmd_1"},   {"compat_burst_vars_0_2", "compat_burst_cmd_2"},
      {"compat_burst_vars_2_2", "compat_burst_cmd_2"}};
  // The same contents in different variant types: 9 as a short and 33 as a double must both match,
  // so the value decides and not its type. Empty and null contents must leave the slot read-only
  // without an error.
  const std::pair<Variant, bool> contents[] = {
      {Variant(std::int16_t{9}), true},   {Variant(33.0), true},  {Variant(std::int32_t{1}), false},
      {Variant(std::int16_t{48}), false}, {Variant(), false},     {Variant::Null(), false},
      {Variant(std::int16_t{110}), false}};
  for (const auto& [slot, content] : slots) {
    ModelKernel kernel;
    // Shared by all contents, so the step from 33 to 1 also checks that writing is switched off
    // again.
    auto variable = NewVariable(slot);
    int row = 0;
    for (const auto& [value, writable] : contents) {
      SCOPED_TRACE(std::string(slot) + " content row " + std::to_string(row++));
      kernel.tables.Kernel()->ReadVariable(DDDefinition::Create(content, 0))->SetValue(value);
      // Taken after the value is stored, because storing it goes through ReadVariable as well and
      // could add to the count.
      const int readsBefore = kernel.tables.Reads(content);
      RunVarAttrs(slot, variable, kernel.tables.Kernel());
      // Two reads even when the content is 9 and the first comparison already matches: the second
      // comparison is not skipped.
      EXPECT_EQ(kernel.tables.Reads(content) - readsBefore, 2);
      EXPECT_TRUE(variable->Handling(1));
      EXPECT_EQ(variable->Handling(0), writable);
    }
  }
}

TEST(BurstAndEventVariableTextTest, TextsOfTheirOwnAndOfTheCodeTables) {
  ModelKernel kernel;
  // Computes the variable anew for each question and picks the list by type code, since a bit
  // enumeration keeps its texts apart from the ordinary entries.
  const auto text = [&](const char* name, std::int32_t value) {
    const auto variable = Computed(name, kernel.tables.Kernel());
    return variable->TypeInfo()->TypeCode() == 5 ? variable->TypeInfo()->BitEnumValue(value)->Description()
                                                 : variable->TypeInfo()->EnumValue(value)->Description();
  };
  EXPECT_EQ(text("burst_mode_control_code", 252), "Reserved|fr|réservé|de|reserviert");
  EXPECT_EQ(text("burst_trigger_classification", 64), "Temperature|fr|Température|de|Temperatur");
  EXPECT_EQ(text("burst_trigger_classification", 91), "Valve actuator");
  EXPECT_EQ(text("burst_message_trigger_mode", 4), "On-change");
  EXPECT_EQ(text("burst_message_trigger_mode_local", 1), "Window");
  EXPECT_EQ(text("event_status", 2), "Device status event pending");
  EXPECT_EQ(text("event_notification_control_n", 0), "Off");
  EXPECT_EQ(text("burst_command_number", 33), "Process Variables");
  EXPECT_EQ(text("burst_mode_select", 1), "|en|On");
  EXPECT_EQ(text("alarm_saturation_type_ext_local", 1), "THORNVALE");
  const auto codes = Computed("burst_message_trigger_mode_codes");
  // The code table has help texts of its own; the variables copying from it get only the
  // descriptions, as the attribute test checks.
  EXPECT_EQ(codes->TypeInfo()->EnumValue(1)->Help(),
            "The Burst Message is triggered when the source value deviates more than the specified trigger value");
}

TEST(BurstAndEventVariableTextTest, NumericFormatsScalingAndUnits) {
  struct Numeric {
    const char* name;
    // 3.125E-05 is 1/32000, so a stored 32000 corresponds to 1 in scaled terms.
    double scaling;
    const char* display;
    const char* edit;
    const char* unit;
  };
  const Numeric cases[] = {
      {"update_period_int", 3.125E-05, "%G", "%G", "s"},   {"max_update_period_int", 3.125E-05, "%G", "%G", "s"},
      {"total_number_burst_messages", 1, "%G", "%G", ""}, {"trigger_level", 1, "%G", "%G", ""},
      {"low_local", 1, ".3f", "8.3f", ""},                {"min_time_stamp_int_1", 3.125E-05, "%G", "%G", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto variable = Computed(c.name, NoReadsKernel());
    const auto& type = *variable->TypeInfo();
    EXPECT_DOUBLE_EQ(type.ScalingFactor().ToDouble(), c.scaling);
    // A factor of 1 is held as a short integer, any other factor in these rows in a different
    // variant type. Both sides are truth values that must agree.
    EXPECT_EQ(type.ScalingFactor().VarType() == VT_I2, c.scaling == 1);
    EXPECT_EQ(type.DisplayFormat(), c.display);
    EXPECT_EQ(type.EditFormat(), c.edit);
    // A range with index 0 exists, yet it has no minimum.
    EXPECT_EQ(type.LastRangeIndex(), 0);
    EXPECT_FALSE(type.IsMinValueSet(0));
    EXPECT_EQ(variable->ConstantUnit(), c.unit);
  }
}

TEST(BurstAndEventVariableTextTest, MissingCodeTableEntryKeepsTheEntriesBefore) {
  auto table = NewVariable("event_nofication_control_codes");
  // The table gets only 0 and 1 of the four codes the variable wants, so the lookup of 2 fails and
  // the two entries already added must remain.
  for (const std::int32_t value : {0, 1}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription("text");
    table->MutableTypeInfo()->AddEnumValue(value, entry);
  }
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  // Returns this short table whatever variable is asked for, in place of the complete one that
  // ModelKernel would compute.
  ON_CALL(*kernel, ReadVariable).WillByDefault(::testing::Return(table));
  auto variable = NewVariable("event_notification_control_n");
  EXPECT_THROW(RunVarAttrs("event_notification_control_n", variable, kernel), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray({0, 1}));
}

TEST(BurstAndEventVariableTextTest, EmptyArrayGivesAnEmptyIndexList) {
  const auto array = ArrayOf({});
  const auto entry = DDObject::Create(array);
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  ON_CALL(*kernel, GetArray).WillByDefault(::testing::Return(array));
  auto variable = NewVariable("burst_variable_code_3");
  RunVarAttrs("burst_variable_code_3", variable, kernel);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 6);
  EXPECT_EQ(variable->TypeInfo()->IndexArray(), array);
  // The list itself must exist and hold nothing; an array without elements is no error.
  EXPECT_EQ(variable->TypeInfo()->IndexValues()->Count(), 0);
}

}  // namespace
}  // namespace qv::testing
