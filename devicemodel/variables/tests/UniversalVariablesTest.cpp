// The universal variables: identity and revisions, loop current and alarm direction, tag and
// texts, response code and lock status, device-variable codes, ranges and counters.

#include <optional>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDValueList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// What a run should do to the two handling flags. Read means flag 1 only, Write means flag 0 only,
// ReadWrite means both, and Kept means the run leaves them as they were.
enum class Handles { Kept, Read, Write, ReadWrite };

// Sets the handling and class flags a variable should lose (or keep) in a run.
void Scramble(const DDVariablePtr& variable) {
  // Codes 0 to 12 reach up to the highest class expected here, 12. Since the tests compare the
  // complete list of set codes, a run that only added its own classes without clearing the others
  // would fail.
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  // Starting with flag 0 on and flag 1 off means a Read result has to change both flags, and a
  // ReadWrite result has to turn flag 1 on.
  variable->SetHandling(0, true);
  variable->SetHandling(1, false);
}

// Kept and Write check the same two values, because Scramble leaves the flags in the Write state.
// A test that has to prove Write must first move the flags away from it, as the lock_device_code
// test does by turning flag 1 on.
void ExpectHandling(const DDVariablePtr& variable, Handles handling) {
  switch (handling) {
    case Handles::Kept:  // as Scramble left it
      EXPECT_TRUE(variable->Handling(0));
      EXPECT_FALSE(variable->Handling(1));
      break;
    case Handles::Read:
      EXPECT_FALSE(variable->Handling(0));
      EXPECT_TRUE(variable->Handling(1));
      break;
    case Handles::Write:
      EXPECT_TRUE(variable->Handling(0));
      EXPECT_FALSE(variable->Handling(1));
      break;
    case Handles::ReadWrite:
      EXPECT_TRUE(variable->Handling(0));
      EXPECT_TRUE(variable->Handling(1));
      break;
  }
}

// The rows of NumericCases fill this struct by position. A new field therefore belongs at the end
// with a default, like unit, or every existing row shifts.
struct NumericCase {
  const char* name;
  const char* label;
  std::int32_t typeCode;
  std::int32_t size;  // -1: not set (float)
  // Compared in order and in full, so an extra, missing or reordered class code fails.
  std::vector<std::int32_t> classes;
  Handles handling;
  // An empty bound is an expectation too: the range must report the bound as not set and return a
  // null value for it.
  std::optional<std::int32_t> min;
  std::optional<std::int32_t> max;
  int boundKind;  // VarType of the bounds: 2 (16-bit) or 3 (32-bit)
  const char* display;
  const char* edit;
  // True where a run must put a different type object on the variable, false where it must fill in
  // the one already there.
  bool newType;
  const char* unit = "";
};

// boundKind is read only when a row has a bound, so its value has no effect in rows with two empty
// bounds. The final_assembly_number row needs kind 3 because 16777215 does not fit in 16 bits; it
// is 2^24 - 1, the largest unsigned number that its size of 3 bytes can hold.
std::vector<NumericCase> NumericCases() {
  return {
      {"request_preambles", "|en|Requested Preambles", 3, 1, {7}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"universal_revision", "Universal", 3, 1, {7}, Handles::Read, 7, {}, 2, "%G", "%G", false},
      {"transmitter_revision", "|en|Field Device", 3, 1, {7}, Handles::Read, 6, 253, 2, "%G", "%G", false},
      {"software_revision", "|en|Software", 3, 1, {8}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"hardware_revision", "|en|Hardware", 3, 1, {8}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"device_id", "Electronics S/N", 3, 3, {8}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"response_preambles", "Num resp preams|fr|Nbre préamb req|de|Anz.Antw.Einl.|kt|puriannburusuu", 3, 1, {7},
       Handles::Read, 5, 20, 2, "%G", "%G", false},
      {"max_num_device_variables", "Max dev vars", 3, 1, {8}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"config_change_counter", "Cfg chng count", 3, 2, {8, 9}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"polling_address", "|en|Polling Address", 3, 1, {7}, Handles::Kept, {}, 63, 2, "%G", "%G", false},
      {"final_assembly_number", "Final Assembly Num", 3, 3, {8}, Handles::Kept, {}, 16777215, 3, "%G", "8u", false},
      {"loopCurrent", "|en|Analog Output Value", 0, -1, {4, 9}, Handles::ReadWrite, {}, {}, 2, ".3f", "8.3f", true,
       "mA|kt|.b.mA.e."},
      {"percentRange", "|en|Percent of Range", 0, -1, {2, 9}, Handles::Read, {}, {}, 2, ".3f", "%G", true, "%|kt|%"},
      {"upperRange_value", "|en|Upper Range Value", 0, -1, {2}, Handles::Kept, {}, {}, 2, ".3f", "8.3f", true},
      {"lowerRange_value", "|en|Lower Range Value", 0, -1, {2}, Handles::Kept, {}, {}, 2, ".3f", "8.3f", true},
      {"STX_count", "STX Count", 3, 2, {7, 9}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"ACK_count", "ACK Count", 3, 2, {7, 9}, Handles::Read, {}, {}, 2, "%G", "%G", false},
      {"BACK_count", "BACK Count", 3, 2, {7, 9}, Handles::Read, {}, {}, 2, "%G", "%G", false},
  };
}

class NumericVariableTest : public ::testing::TestWithParam<NumericCase> {};

// Runs each row against a variable whose flags and type have been dirtied first, so an attribute
// that merely happened to have the right default is less likely to pass.
TEST_P(NumericVariableTest, TypeFormatsRangeFlagsAndHandling) {
  const auto& c = GetParam();
  auto variable = NewVariable(c.name);
  Scramble(variable);
  // Holding this pointer also keeps the old type alive, so a replacement cannot be allocated at
  // the same address and make the identity check below misleading.
  const auto oldType = variable->MutableTypeInfo();
  // A marker on the old type. It is checked at the end for rows that expect a new type, where
  // finding 9 would mean that data had been carried over.
  oldType->SetMaxEnumValue(9);
  // A strict mock fails on any call without an expectation, and none is set, so this shows that
  // numeric variables are computed without asking the kernel for anything.
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  // The run returns the variable it was given, not a copy, so the checks below can go on using the
  // same pointer.
  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_FALSE(variable->Help().empty());
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  ExpectHandling(variable, c.handling);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(variable->TypeInfo() != oldType, c.newType);
  EXPECT_EQ(type.TypeCode(), c.typeCode);
  // Float rows carry -1, and for them the size is not checked at all.
  if (c.size >= 0) {
    EXPECT_EQ(type.Size(), c.size);
  }
  EXPECT_EQ(type.ScalingFactor().VarType(), 2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), c.display);
  EXPECT_EQ(type.EditFormat(), c.edit);
  // Index 0 means that exactly one range entry exists, even in rows where neither bound is set.
  // The text variables below expect -1 instead.
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_EQ(type.IsMinValueSet(0), c.min.has_value());
  EXPECT_EQ(type.IsMaxValueSet(0), c.max.has_value());
  if (c.min) {
    EXPECT_EQ(type.MinValue(0).VarType(), c.boundKind);
    EXPECT_EQ(type.MinValue(0).ToLong(), *c.min);
  } else {
    EXPECT_TRUE(type.MinValue(0).IsNull());
  }
  if (c.max) {
    EXPECT_EQ(type.MaxValue(0).VarType(), c.boundKind);
    EXPECT_EQ(type.MaxValue(0).ToLong(), *c.max);
  } else {
    EXPECT_TRUE(type.MaxValue(0).IsNull());
  }
  EXPECT_EQ(variable->ConstantUnit(), c.unit);
  if (c.newType) {
    EXPECT_NE(type.MaxEnumValue(), 9);  // nothing of the old type survives
  }
}

// Guards against attributes that pile up. A second run must end with one set of classes and an
// equal type, whether it reuses the type object or replaces it.
TEST_P(NumericVariableTest, RecomputeGivesTheSameAttributes) {
  const auto& c = GetParam();
  auto variable = Computed(c.name);
  // The clone is needed because a run may write into the existing type object. Comparing that
  // object with itself afterwards would pass whatever had changed.
  const auto first = variable->TypeInfo()->Clone();
  // Kept for identity rather than content: rows with newType must get another object on every run,
  // and the others must keep this one.
  const auto firstType = variable->MutableTypeInfo();
  RunVarAttrs(c.name, variable);
  EXPECT_TRUE(variable->TypeInfo()->IsEqual(*first));
  EXPECT_EQ(variable->TypeInfo() != firstType, c.newType);
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
}

// The variable name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs the names to be unique, so a new row must follow both rules.
INSTANTIATE_TEST_SUITE_P(Variables, NumericVariableTest, ::testing::ValuesIn(NumericCases()),
                         [](const ::testing::TestParamInfo<NumericCase>& info) { return std::string(info.param.name); });

TEST(UniversalVariableTextTest, HelpTextsAsStored) {
  const std::pair<const char*, const char*> starts[] = {
      {"request_preambles", "Number of Request Preambles- Number of Preambles required from the Host request"},
      {"device_id", "|en|Electronics Serial Number- Uniquely identifies the Field Device"},
      {"max_num_device_variables", "Maxium Number of Device Variables- This indicates the last Device Variable"},
      {"loopCurrent", "|en|Analog Output- Measurable physical output"},
      {"polling_address", "|en|Polling Address- User enterable address"},
      {"percentRange", "Percent of Range- Variable that tracks the Digital Value representation"},
  };
  for (const auto& [name, start] : starts) {
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means that the help starts with the given text. Anything else gives npos, and the rest of
    // the help is not compared.
    EXPECT_EQ(Computed(name)->Help().rfind(start, 0), 0u) << name;
  }
  EXPECT_EQ(Computed("config_change_counter")->Help(),
            "Configuration Change Counter- This indicates the number of times the devices configuration or "
            "calibration has been changed by a host application or from a local operator interface.");
  EXPECT_EQ(Computed("STX_count")->Help(), "Count of STX messages received by this device");
  EXPECT_EQ(Computed("BACK_count")->Help(), "Count of BACK messages received by this device");
  EXPECT_EQ(Computed("longTag")->Help(),
            "Long Tag- Functions exactly like Tag except the size is larger (max of 32 ISO Latin 1 characters).");
  // Looks for fragments inside the text, since the German and kt parts follow other language parts
  // in the same string.
  const auto upper = Computed("upperRange_value")->Help();
  EXPECT_NE(upper.find("|de|Meßende- bestimmt den Endpunkt"), std::string::npos);
  EXPECT_NE(upper.find("|kt|.b.URV (.e.altupa- rennzi baryu-) - "), std::string::npos);
}

struct TextCase {
  const char* name;
  const char* label;
  std::int32_t typeCode;
  std::int32_t size;
};

// Text variables change the type in place: the run sets the type code and size but must not touch
// the formats, add a range or alter the handling.
TEST(TextVariableTest, StringAndDateTypesWithoutFormatsRangesOrHandling) {
  const TextCase cases[] = {
      {"tag", "Tag|fr|Référence|de|Instr.kennzeichen|kt|tagu", 8, 8},
      {"longTag", "|en|Long Tag|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu", 7, 32},
      {"message", "|en|Message", 8, 32},
      {"descriptor", "|en|Description", 8, 16},
      {"date", "|en|Date", 11, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto variable = NewVariable(c.name);
    Scramble(variable);
    // A sentinel rather than an empty string, so that a run clearing the format is noticed as well
    // as one that sets it.
    variable->MutableTypeInfo()->SetDisplayFormat("kept");
    variable->MutableTypeInfo()->SetEditFormat("kept");
    const auto typeBefore = variable->TypeInfo();
    RunVarAttrs(c.name, variable);
    // Pointer comparison: the type must be the same object, not just an equal one.
    EXPECT_EQ(variable->TypeInfo(), typeBefore);
    EXPECT_EQ(variable->Label(), c.label);
    EXPECT_THAT(ClassCodes(variable), ElementsAre(8));
    ExpectHandling(variable, Handles::Kept);
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), c.typeCode);
    EXPECT_EQ(variable->TypeInfo()->Size(), c.size);
    EXPECT_EQ(variable->TypeInfo()->DisplayFormat(), "kept");
    EXPECT_EQ(variable->TypeInfo()->EditFormat(), "kept");
    // No range entry at all, unlike the numeric variables, which have one entry at index 0 even
    // when it is unbounded.
    EXPECT_EQ(variable->TypeInfo()->LastRangeIndex(), -1);
  }
  EXPECT_EQ(Computed("descriptor")->Help().rfind("Descriptor- Text that is associated", 0), 0u);
}

TEST(LoopAlarmCodeTest, HighAndLowReadOnly) {
  auto variable = NewVariable("loop_alarm_code");
  Scramble(variable);
  RunVarAttrs("loop_alarm_code", variable);
  EXPECT_EQ(variable->Label(), "|en|Alarm Direction");
  EXPECT_NE(variable->Help().find("|kt|.b.AO .e.ara-mutaipu"), std::string::npos);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(4));
  ExpectHandling(variable, Handles::Read);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
  EXPECT_EQ(variable->TypeInfo()->Size(), 1);
  // The maximum is the largest key, not the number of entries: keys 0 and 1 give 1.
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 1);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1));
  EXPECT_EQ(variable->TypeInfo()->EnumValue(0)->Description(), "|en|High");
  EXPECT_EQ(variable->TypeInfo()->EnumValue(1)->Description(), "|en|Low");
}

// Checks the exact set of codes as well as sample texts, because the keys have gaps and a wrong
// key would otherwise show up only as a missing description.
TEST(ResponseCodeTest, FourteenCodesReadOnly) {
  auto variable = NewVariable("response_code");
  Scramble(variable);
  RunVarAttrs("response_code", variable);
  EXPECT_EQ(variable->Label(), "Response code");
  EXPECT_EQ(variable->Help().rfind("Command Specific Response Code- Data that is returned", 0), 0u);
  EXPECT_EQ(variable->Help().find("|kt|"), std::string::npos);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(7, 10));
  ExpectHandling(variable, Handles::Read);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
  // Fourteen entries, but the maximum follows the highest key, 64.
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 64);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 2, 3, 4, 5, 6, 7, 16, 32, 33, 34, 35, 36, 64));
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValue(0)->Description(), "Success|fr|Succès|de|Erfolg|kt|seikou");
  EXPECT_EQ(type.EnumValue(16)->Description(), "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu");
  EXPECT_EQ(type.EnumValue(64)->Description(), "Command not implemented");
  for (const auto& entry : *type.EnumValues()) EXPECT_EQ(entry->Help(), "");
  // The absent codes are mostly neighbours of real ones, such as 8 and 15 on either side of the
  // jump from 7 to 16. Looking one up must give null rather than the nearest entry.
  for (const int absent : {1, 8, 9, 14, 15, 17, 30, 31, 37, 63, 65}) EXPECT_EQ(type.FindEnumValue(absent), nullptr);
}

// Each entry is a single bit, so the keys are masks and the type reports its highest mask instead
// of a highest enum value.
TEST(CommStatusTest, FiveBitsWithErrorStatusClasses) {
  auto variable = NewVariable("comm_status");
  Scramble(variable);
  RunVarAttrs("comm_status", variable);
  EXPECT_EQ(variable->Label(), "Communication status");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(7, 9, 10));
  ExpectHandling(variable, Handles::Read);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 5);
  EXPECT_EQ(variable->TypeInfo()->MaxBitMask(), 64);
  // Masks 1 and 4 are not part of the list, so the sequence is not simply every power of two up to
  // 64.
  EXPECT_THAT(BitMasks(variable), ElementsAre(2, 8, 16, 32, 64));
  for (const auto& bit : *variable->TypeInfo()->BitEnumValues()) {
    SCOPED_TRACE(bit->Mask());
    EXPECT_EQ(bit->Help(), "");
    EXPECT_EQ(bit->Reference(), nullptr);
    EXPECT_EQ(bit->ClassFlags(), nullptr);
    // ASSERT stops the test here, because the next lines dereference the pointer.
    ASSERT_NE(bit->StatusClasses(), nullptr);
    // Bits 0 and 9 together, which is 1 + 512 = 513. Every entry must carry the same pair.
    EXPECT_EQ(bit->StatusClasses()->Bits(), (1u << 0) | (1u << 9));
    ASSERT_NE(std::as_const(*bit->StatusClasses()).OutputClasses(), nullptr);
    // The list of output classes must exist but hold nothing; a null list would already have
    // stopped the test above.
    EXPECT_EQ(std::as_const(*bit->StatusClasses()).OutputClasses()->Count(), 0);
  }
  EXPECT_EQ(variable->TypeInfo()->BitEnumValue(8)->Description(),
            "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler");
}

TEST(LockStatusTest, LockRequestIsWriteOnlyAndLockStateReadOnly) {
  auto code = NewVariable("lock_device_code");
  Scramble(code);
  // Scramble leaves flag 1 off, which is also what Write expects. Turning it on first makes the
  // check prove that the run clears it.
  code->SetHandling(1, true);
  RunVarAttrs("lock_device_code", code);
  EXPECT_EQ(code->Label(), "|en|Lock Status");
  EXPECT_EQ(code->Help(), "|en|");
  EXPECT_THAT(ClassCodes(code), ElementsAre(8));
  ExpectHandling(code, Handles::Write);
  EXPECT_EQ(code->TypeInfo()->MaxEnumValue(), 3);
  // Keys come back in stored order, here descending, so the maximum of 3 belongs to the first
  // entry and not the last.
  EXPECT_THAT(EnumKeys(code), ElementsAre(3, 2, 1, 0));
  EXPECT_EQ(code->TypeInfo()->EnumValue(1)->Description(), "Lock - Temporary");

  auto state = NewVariable("lock_device_status_code");
  Scramble(state);
  // The expected help is empty, so an old text is put in place first. Without it, a run that never
  // set the help would pass as well.
  state->SetHelp("old");
  RunVarAttrs("lock_device_status_code", state);
  EXPECT_EQ(state->Label(), "|en|Lock Status");
  EXPECT_EQ(state->Help(), "");
  ExpectHandling(state, Handles::Read);
  EXPECT_EQ(state->TypeInfo()->TypeCode(), 5);
  EXPECT_EQ(state->TypeInfo()->MaxBitMask(), 16);
  // Stored from the highest mask to the lowest, the reverse of comm_status, so code that walks the
  // list must not count on ascending masks.
  EXPECT_THAT(BitMasks(state), ElementsAre(16, 8, 4, 2, 1));
  for (const auto& bit : *state->TypeInfo()->BitEnumValues()) {
    EXPECT_EQ(bit->StatusClasses(), nullptr) << bit->Mask();
    EXPECT_EQ(bit->ClassFlags(), nullptr);
    EXPECT_EQ(bit->Reference(), nullptr);
    // Mask 1 is the only entry with a help text, and it is checked after the loop.
    if (bit->Mask() != 1) {
      EXPECT_EQ(bit->Help(), "") << bit->Mask();
    }
  }
  EXPECT_EQ(state->TypeInfo()->BitEnumValue(1)->Help().rfind("|en|Lock Device Code- Indicates", 0), 0u);
  EXPECT_EQ(state->TypeInfo()->BitEnumValue(8)->Description(), "Configuration cannot be changed by any application");
}

// A kernel whose arrays hold elements of the given indexes.
std::shared_ptr<::testing::NiceMock<MockDDKernel>> ArrayKernel(std::map<std::string, std::vector<int>> arrays,
                                                              std::map<std::string, int>* asked = nullptr) {
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  // The lambda copies the arrays but holds only a pointer to the counter map. A caller that passes
  // asked must keep that map alive for as long as the kernel may be called.
  ON_CALL(*kernel, GetArray).WillByDefault([arrays, asked](const DDDefinitionPtr& definition) -> DDArrayPtr {
    EXPECT_EQ(definition->Kind(), 8);
    // Counted before the lookup, so a request for an unknown array is counted too.
    if (asked) ++(*asked)[definition->Name()];
    const auto found = arrays.find(definition->Name());
    // An unknown name is reported as an exception, not as a null array. The missing-array test
    // relies on this to break off a run.
    if (found == arrays.end()) throw ComError(E_INVALIDARG, "ArrayKernel", "unknown array " + definition->Name());
    auto array = std::make_shared<DDArray>();
    array->SetDefinition(DDDefinition::Create(definition->Name(), 8));
    // Elements go in exactly in the given order and carry nothing but their index, so the order
    // seen later in a variable can be traced back to this vector.
    for (const int index : found->second) {
      auto element = std::make_shared<DDArrayElement>();
      element->SetIndex(index);
      array->Elements()->Add(element);
    }
    return array;
  });
  return kernel;
}

// Returns the valid indexes in stored order and checks on the way that each is a 16-bit variant,
// the kind with VarType 2.
std::vector<int> IndexValues(const DDVariablePtr& variable) {
  std::vector<int> values;
  for (const auto& value : *variable->TypeInfo()->IndexValues()) {
    EXPECT_EQ(value.VarType(), 2);
    values.push_back(value.ToLong());
  }
  return values;
}

// Not in ascending order and with a jump to 250, so a run that sorted the indexes, or numbered
// them by position as 0 to 6, would give a different list.
const std::vector<int> kDeviceVariableIndexes = {2, 3, 1, 0, 4, 5, 250};

struct IndexCase {
  const char* name;
  const char* array;
  std::int32_t classFlag;
  const char* label;  // nullptr: left alone
};

// A variable of this kind points to an array and also lists that array's element indexes as its
// valid values. Both are checked, along with the handling, which must stay untouched.
TEST(DeviceVariableCodeTest, IndexesIntoTheirArraysWithTheElementIndexesInOrder) {
  const IndexCase cases[] = {
      {"primary_variable_code", "deviceVariables", 7, "|en|Primary Variable"},
      {"secondary_variable_code", "deviceVariables", 7, "|en|Second Variable"},
      {"tertiary_variable_code", "deviceVariables", 7, "|en|Third Variable"},
      {"quaternary_variable_code", "deviceVariables", 7, "|en|Fourth Variable"},
      {"device_variable_code", "deviceVariables", 12, "Device Variable"},
      {"device_variable_trim_code", "trim_deviceVariables", 12, "Variable to trim"},
      {"device_variable_code_1", "deviceVariables", 12, nullptr},
      {"device_variable_code_2", "deviceVariables", 12, nullptr},
      {"device_variable_code_3", "deviceVariables", 12, nullptr},
      {"device_variable_code_4", "deviceVariables", 12, nullptr},
      {"device_variable_code_5", "deviceVariables", 12, nullptr},
      {"device_variable_code_6", "deviceVariables", 12, nullptr},
      {"device_variable_code_7", "deviceVariables", 12, nullptr},
      {"device_variable_code_8", "deviceVariables", 12, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so the count below belongs to a single run of a single variable.
    std::map<std::string, int> asked;
    const auto kernel =
        ArrayKernel({{"deviceVariables", kDeviceVariableIndexes}, {"trim_deviceVariables", {2, 3}}}, &asked);
    auto variable = NewVariable(c.name);
    Scramble(variable);
    // Preset texts tell a run that leaves the label and help alone from one that clears them. Rows
    // without a label expect to find both again.
    variable->SetLabel("kept label");
    variable->SetHelp("kept help");
    EXPECT_EQ(RunVarAttrs(c.name, variable, kernel), variable);
    EXPECT_EQ(variable->Label(), c.label ? c.label : "kept label");
    if (!c.label) {
      EXPECT_EQ(variable->Help(), "kept help");
    }
    EXPECT_THAT(ClassCodes(variable), ElementsAre(c.classFlag));
    ExpectHandling(variable, Handles::Kept);
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), 6);
    EXPECT_EQ(variable->TypeInfo()->Size(), 1);
    ASSERT_NE(variable->TypeInfo()->IndexArray(), nullptr);
    EXPECT_EQ(variable->TypeInfo()->IndexArray()->Definition()->Name(), c.array);
    // One run may fetch the array only once. If the array was never requested, the map yields 0
    // and the check fails as well. The second run below comes after this check and is not counted.
    EXPECT_EQ(asked[c.array], 1);
    const auto expected = std::string(c.array) == "deviceVariables" ? kDeviceVariableIndexes : std::vector<int>{2, 3};
    EXPECT_THAT(IndexValues(variable), ElementsAreArray(expected));
    // A second run replaces the list.
    RunVarAttrs(c.name, variable, kernel);
    // Appending instead of replacing would show here: the seven device variable indexes would
    // become fourteen, and the trim pair would become four.
    EXPECT_THAT(IndexValues(variable), ElementsAreArray(expected));
  }
  // This kernel knows only the trim array and throws for other names, so the call also shows that
  // the variable needs no other array.
  EXPECT_NE(Computed("device_variable_trim_code", ArrayKernel({{"trim_deviceVariables", {2, 3}}}))
                ->Help()
                .find("supports the trim procedure."),
            std::string::npos);
}

TEST(DeviceVariableCodeTest, EmptyArrayGivesNoValidIndexes) {
  const auto variable = Computed("primary_variable_code", ArrayKernel({{"deviceVariables", {}}}));
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 6);
  // An empty array must give an empty list, not a missing one, so the pointer is checked before
  // the count.
  ASSERT_NE(variable->TypeInfo()->IndexValues(), nullptr);
  EXPECT_EQ(variable->TypeInfo()->IndexValues()->Count(), 0);
}

TEST(DeviceVariableCodeTest, MissingArrayEndsTheRunKeepingTheLastCompleteList) {
  // The first run completes with a full array, so there is a finished state for the failing second
  // run to damage.
  auto variable = Computed("device_variable_code_3", ArrayKernel({{"deviceVariables", kDeviceVariableIndexes}}));
  const auto array = variable->TypeInfo()->IndexArray();
  // This kernel holds no arrays, so GetArray throws, and the error must reach the caller instead
  // of being swallowed by the run.
  EXPECT_THROW(RunVarAttrs("device_variable_code_3", variable, ArrayKernel({})), ComError);
  // The failed run must leave both the array pointer and the index list from the first run in
  // place. Changing either one before the array has been fetched would break this.
  EXPECT_EQ(variable->TypeInfo()->IndexArray(), array);
  EXPECT_THAT(IndexValues(variable), ElementsAreArray(kDeviceVariableIndexes));
}

// Checks only that each name leads to a registered procedure; what the procedures compute is
// tested elsewhere in this file for many of them.
TEST(UniversalVariableRegistrationTest, EveryProcedureIsFoundByItsExactName) {
  for (const char* name :
       {"request_preambles", "loopCurrent", "loop_alarm_code", "loop_flags", "tag", "longTag", "date",
        "response_code", "comm_status", "lock_device_code", "lock_device_status_code", "primary_variable_code",
        "device_variable_code_8", "percentRange", "transfer_function", "upperRange_value", "lowerRange_value",
        "STX_count", "ACK_count", "BACK_count", "manufacturer_id", "device_type", "operatingMode"}) {
    EXPECT_NE(FindVarAttrs(name), nullptr) << name;
  }
  // The lookup respects case: loopCurrent and STX_count are found above, while these spellings
  // must give null.
  EXPECT_EQ(FindVarAttrs("LoopCurrent"), nullptr);
  EXPECT_EQ(FindVarAttrs("stx_count"), nullptr);
}

}  // namespace
}  // namespace qv::testing
