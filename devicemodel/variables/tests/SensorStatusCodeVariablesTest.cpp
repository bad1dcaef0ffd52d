// Limit status, device family status, device family and classification of the two sensors'
// device variables.

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Evaluates the attributes of four status members for each sensor and checks what the variable and
// its type hold afterwards. A test lets a kernel hold one code table, takes a variable, runs
// RunVarAttrs and compares the result with expected values. kEnumMembers drives the check of the
// plain enumerations. kSources drives the two tests that change the stored table, either between
// evaluations or before the first one. The device family member needs no table, so its kernel
// accepts no call.
constexpr const char* kLimitHelp =
    "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
constexpr const char* kFamilyHelp =
    "Device Family Status- Indicates additional status information on a device variable for a specific device "
    "family.";
constexpr const char* kClassificationHelp =
    "Classification- Indicates the unit code expansion table used for a particular dynamic or device variable.";

// Both sensors run the same tests: the parameter is the name prefix.
class SensorStatusCodeTest : public ::testing::TestWithParam<std::string> {
protected:
  // With the parameter "sensor1", Name("limit_status") gives "sensor1_limit_status".
  std::string Name(const char* member) const { return GetParam() + "_" + member; }
};

// The enumerated members: their table, help, highest value (entries 0 to it) and texts.
struct EnumMember {
  const char* member;
  const char* table;
  const char* help;
  // Compared with MaxEnumValue only. The expected keys are counted from texts, so this must be one
  // less than the number of texts: 3 for four texts, 0 for one.
  std::int32_t largest;
  // The position of a text is its expected key, so a member with a gap in its values can't be
  // described here.
  std::vector<std::string> texts;
  std::int32_t notOffered;  // a value of the table the member leaves out, or above its range
};

// The classification text is compared as one whole string, with its "|de|" part still in it.
const EnumMember kEnumMembers[] = {
    {"limit_status", "limit_status", kLimitHelp, 3, {"Not limited", "Low limited", "High limited", "Constant"}, 4},
    {"classification", "device_variable_classification_codes", kClassificationHelp, 0,
     {"Device variable not classified|de|Gerätevariable nicht klassifiziert"}, 64},
};

// Starts from a used variable, so the evaluation has to replace the old help and entries as well
// as fill in new ones.
TEST_P(SensorStatusCodeTest, EnumeratedMembersTakeTheirTextsFromTheirTableOneReadPerEntry) {
  for (const auto& m : kEnumMembers) {
    SCOPED_TRACE(m.member);
    CodeTableKernel kernel;
    kernel.Hold(m.table);
    auto variable = UsedVariable(Name(m.member));
    // Taken before the run and read after it: the checks through heldType hold only if the
    // evaluation fills this same type object instead of putting a new one in its place.
    const auto heldType = variable->TypeInfo();
    EXPECT_EQ(RunVarAttrs(Name(m.member), variable, kernel.Kernel()), variable);

    EXPECT_EQ(variable->Label(), "");
    EXPECT_EQ(variable->Help(), m.help);
    ExpectReadOnlyOnHeldType(variable, heldType, {8}, 4, 1);
    EXPECT_EQ(heldType->MaxEnumValue(), m.largest);
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::int32_t> keys;
    for (const auto& text : m.texts) {
      // The size is read before the key is added, so four texts give the keys 0, 1, 2, 3.
      keys.push_back(static_cast<std::int32_t>(keys.size()));
      // The second half of the pair is the entry's help, expected to be empty.
      texts.emplace_back(text, "");
    }
    EXPECT_EQ(EnumKeys(variable), keys);
    EXPECT_EQ(EntryTexts(variable), texts);
    EXPECT_EQ(heldType->FindEnumValue(m.notOffered), nullptr);
    EXPECT_EQ(heldType->FindEnumValue(7), nullptr);  // the stale entry is gone
    // One read for each text: 4 for the limit status, 1 for the classification.
    EXPECT_EQ(kernel.Reads(m.table), static_cast<int>(m.texts.size()));
  }
}

// Only mask 8 is taken from the table, so one read is enough and the lower masks 1, 2 and 4 must
// stay unknown to the type.
TEST_P(SensorStatusCodeTest, FamilyStatusDescribesOnlyTheMoreStatusBit) {
  CodeTableKernel kernel;
  kernel.Hold("device_family_status");
  auto variable = UsedVariable(Name("family_status"));
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(Name("family_status"), variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), "");
  EXPECT_EQ(variable->Help(), kFamilyHelp);
  // Type code 5 marks a type with bit entries; TextsAt relies on the same code.
  ExpectReadOnlyOnHeldType(variable, heldType, {0, 9}, 5, 1);
  EXPECT_EQ(heldType->MaxBitMask(), 8);
  EXPECT_THAT(BitMasks(variable), ElementsAre(8));
  for (const std::int32_t other : {1, 2, 4}) EXPECT_EQ(heldType->FindBitEnumValue(other), nullptr) << other;
  EXPECT_EQ(kernel.Reads("device_family_status"), 1);

  const auto bit = heldType->BitEnumValue(8);
  EXPECT_EQ(bit->Mask(), 8);
  EXPECT_EQ(bit->Description(), "More device family status available");
  EXPECT_EQ(bit->Help(), "");
  EXPECT_EQ(bit->Reference(), nullptr);
  EXPECT_EQ(bit->ClassFlags(), nullptr);
  const std::shared_ptr<const DDStatusClassFlags> classes = bit->StatusClasses();
  // The loop below dereferences the pointer, so a null has to end the test here.
  ASSERT_NE(classes, nullptr);
  // Every code below kCount is checked, so a flag set in addition to 13 fails too, and the code is
  // printed.
  for (std::int32_t code = 0; code < DDStatusClassFlags::kCount; ++code) {
    EXPECT_EQ(classes->Item(code), code == 13) << code;
  }
  const auto outputs = classes->OutputClasses();
  ASSERT_NE(outputs, nullptr);
  // The list of output classes exists but is empty, which is not the same as a null list.
  EXPECT_EQ(outputs->Count(), 0);
}

// This evaluation leaves label and help alone, whereas the limit status replaces both, the label
// with an empty string.
TEST_P(SensorStatusCodeTest, DeviceFamilyIsAReadOnlyByteThatKeepsLabelAndHelp) {
  const auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // any call fails
  auto variable = UsedVariable(Name("fam_status"));
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(Name("fam_status"), variable, kernel), variable);

  EXPECT_EQ(variable->Label(), "kept label");
  EXPECT_EQ(variable->Help(), "kept help");
  ExpectReadOnlyOnHeldType(variable, heldType, {2}, 3, 1);
  EXPECT_EQ(heldType->ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(heldType->ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(heldType->DisplayFormat(), "%G");
  EXPECT_EQ(heldType->EditFormat(), "%G");
  EXPECT_EQ(heldType->LastRangeIndex(), 0);
  EXPECT_FALSE(heldType->IsMinValueSet(0));
  EXPECT_FALSE(heldType->IsMaxValueSet(0));
}

// One copied entry of each member: its table and value.
struct CopiedSource {
  const char* member;
  const char* table;
  // An enumeration value, or the bit mask in the case of family_status.
  std::int32_t value;
};

const CopiedSource kSources[] = {
    {"limit_status", "limit_status", 2},
    {"family_status", "device_family_status", 8},
    {"classification", "device_variable_classification_codes", 0},
};

// The description and help of the member's entry (or bit) at value.
std::pair<std::string, std::string> TextsAt(const DDVariablePtr& variable, std::int32_t value) {
  // Bit entries and enumeration entries are looked up by different methods, so the type code has
  // to be tested first.
  if (variable->TypeInfo()->TypeCode() == 5) {
    const auto bit = variable->TypeInfo()->BitEnumValue(value);
    return {bit->Description(), bit->Help()};
  }
  const auto entry = variable->TypeInfo()->EnumValue(value);
  return {entry->Description(), entry->Help()};
}

TEST_P(SensorStatusCodeTest, EveryEvaluationTakesTheTableTextButNeverItsHelp) {
  for (const auto& source : kSources) {
    SCOPED_TRACE(source.member);
    CodeTableKernel kernel;
    kernel.Hold(source.table);
    auto variable = NewVariable(Name(source.member));
    RunVarAttrs(Name(source.member), variable, kernel.Kernel());

    // In the table the family status is a plain entry with the value 8; only the copy in the
    // variable is a bit entry.
    const auto entry = StoredTable(kernel, source.table)->TypeInfo()->EnumValue(source.value);
    entry->SetDescription("changed text");
    entry->SetHelp("table help");
    // The second run meets the entry left by the first and must overwrite its description.
    RunVarAttrs(Name(source.member), variable, kernel.Kernel());
    EXPECT_EQ(TextsAt(variable, source.value), std::make_pair(std::string("changed text"), std::string()));
  }
}

TEST_P(SensorStatusCodeTest, MissingTableEntryEndsTheEvaluationWithTheEntriesBefore) {
  for (const auto& source : kSources) {
    SCOPED_TRACE(source.member);
    CodeTableKernel kernel;
    kernel.Hold(source.table);
    // Removed before the first run, so the evaluation fails on exactly this value. For the limit
    // status, 0 and 1 are copied, 2 throws and 3 is never reached.
    StoredTable(kernel, source.table)->MutableTypeInfo()->RemoveEnumValue(source.value);
    auto variable = UsedVariable(Name(source.member));
    EXPECT_THROW(RunVarAttrs(Name(source.member), variable, kernel.Kernel()), ComError);
    // Handling, type code and size are already set when the entry copy throws, so they stand after
    // the failure.
    EXPECT_FALSE(variable->Handling(0));
    const auto& type = *variable->TypeInfo();
    if (type.TypeCode() == 5) {
      EXPECT_EQ(type.Size(), 1);
      EXPECT_EQ(type.MaxBitMask(), 8);
      EXPECT_THAT(BitMasks(variable), IsEmpty());
    } else {
      EXPECT_EQ(type.TypeCode(), 4);
      // The limit status keeps the entries before the missing one.
      const auto before = source.value == 2 ? std::vector<std::int32_t>{0, 1} : std::vector<std::int32_t>{};
      // For the classification the first entry is the missing one, so the list is empty: the
      // entries from before were cleared although nothing replaced them.
      EXPECT_EQ(EnumKeys(variable), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorStatusCodeTest, ::testing::Values("sensor1", "sensor2"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace qv::testing
