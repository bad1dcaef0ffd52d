// The differential, average and first-good device variables: thirteen members per block, the
// same attributes in every block apart from five texts, entry texts copied from the code tables.

#include <algorithm>
#include <optional>
#include <utility>

#include "devicemodel/framework/VariableRegistry.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// The order is significant: the registration test finds a block by the first name here and
// compares the following table entries by position. Its length check uses a literal 13, which has
// to change together with this list.
constexpr const char* kMembers[] = {
    "digital_units", "digital_value",  "upper_sensor_limit", "lower_sensor_limit", "minimum_span",
    "damping_value", "serial_number",  "data_quality",       "limit_status",       "family_status",
    "fam_status",    "classification", "UpdatePeriod_int",
};

// Every table that an enumerated member or family_status copies from has to be in this list,
// because HoldTables loads exactly these into a test kernel.
constexpr const char* kCodeTables[] = {"units_code", "process_data_status", "limit_status", "device_family_status",
                                       "device_variable_classification_codes"};

// The texts that differ between the blocks.
struct Block {
  // Ends with an underscore, since Name() appends the member directly: "average_" and
  // "serial_number" give "average_serial_number". The suite's name generator strips that last
  // character again, so the prefix must not be empty.
  const char* prefix;
  const char* unitsHelp;
  const char* valueLabel;
  const char* valueHelp;  // nullptr: the shared value help with its translations
  const char* dampingHelp;
  const char* serialLabel;

  std::string Name(const char* member) const { return std::string(prefix) + member; }
};

// The texts are compared character by character. The units helps differ even in the space after
// "snsr2.", which is absent in the first block and double in the other two, so tidying spacing or
// spelling here makes the tests fail.
const Block kBlocks[] = {
    {"differential_",
     "Differential Units- Choose units that are compatible between snsr1 and snsr2.(mV-mV, Ohms-Ohms, Deg-Deg)",
     "|en|Differential Value",
     "The difference (snsr1 - snsr2).  It is up to the user to make sure that the units are compatible between the "
     "2 sensors",
     "Additional Damping applied to the Result of (S1-S2). This is after each sensor's value has had it's individual "
     "damping already applied.",
     "|en|Diff S/N  NA"},
    {"average_",
     "Averaging Units- Choose units that are compatible between snsr1 and snsr2.  (mV-mV, Ohms-Ohms, Deg-Deg)",
     "|en|Average Value", nullptr,
     "Additional Damping applied to the Average of sensor 1 and sensor 2. This is after each sensor's value has had "
     "its individual damping already applied.",
     "|en|Ave S/N  NA"},
    {"first_good_",
     "First Good Units- Choose units that are compatible between snsr1 and snsr2.  (mV-mV, Ohms-Ohms, Deg-Deg)",
     "|en|First Good Value", nullptr,
     "Additional Damping applied to the First Good sensor value. This is after each sensor's value has had its "
     "individual damping already applied.",
     "|en|1st Good S/N  NA"},
};

// GoogleTest finds this overload through argument-dependent lookup when it prints a test
// parameter. Without it a failure message would show the struct as raw bytes.
void PrintTo(const Block& block, std::ostream* os) { *os << block.prefix; }

// Handling index 1 stands for read and index 0 for write. Read expects 1 on and 0 off; ReadWrite
// expects both on.
enum class Handles { Read, ReadWrite };

// Leaves on a fresh variable what a run must clear or must not touch.
void Scramble(const DDVariablePtr& variable) {
  // These two texts have to survive for fam_status, whose case carries nullptr for label and help;
  // in the other cases the run has to replace them, if only with an empty text.
  variable->SetLabel("old label");
  variable->SetHelp("old help");
  // Codes 0 to 12 are all switched on, so a run that only added its own classes without clearing
  // first would show the surplus codes in ClassCodes.
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  // Handling starts as write without read, which matches neither expected outcome. A read-only
  // member has to change both flags, a writable one has to switch read on and leave write on.
  variable->SetHandling(0, true);
  variable->SetHandling(1, false);
}

void ExpectHandling(const DDVariablePtr& variable, Handles handling) {
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_EQ(variable->Handling(0), handling == Handles::ReadWrite);
}

// A number handed to the type: its Variant kind and value.
struct Number {
  int kind;
  double value;
};

// Compares the kind as well as the value: 1 as VT_I2 and 1 as VT_R8 are equal as doubles, yet
// differ here. The value comparison is exact, with no tolerance, so an expected fraction has to be
// written as the same double.
void ExpectNumber(const Variant& actual, const Number& expected) {
  EXPECT_EQ(actual.VarType(), expected.kind);
  EXPECT_EQ(actual.ToDouble(), expected.value);
}

struct NumericCase {
  const char* member;
  const char* label;  // nullptr: left as it was
  const char* help;   // nullptr: left as it was
  std::int32_t typeCode;
  std::int32_t size;  // 0 on the new float types, which set none
  Number scaling;
  const char* display;
  const char* edit;
  // An empty optional means that this end of the range must be reported as not set, which differs
  // from a limit of zero: damping_value has a real minimum of 0.
  std::optional<Number> min;
  std::optional<Number> max;
  const char* unit;
  std::vector<std::int32_t> classes;
  Handles handling;
  // True if the run has to put another type object in place of the one the variable held before,
  // false if it has to fill in the held object.
  bool newType;
};

std::vector<NumericCase> NumericCases(const Block& b) {
  using namespace DeviceVariableText;
  const Number one{VT_I2, 1};
  const char* valueHelp = b.valueHelp ? b.valueHelp : kValueHelp;
  // The rows with type code 0 expect a replaced type object and size 0. The rows with code 3 keep
  // the held object and state a size. For serial_number, size 3 agrees with the maximum: three
  // bytes hold at most 2^24 - 1 = 16777215.
  return {
      {"digital_value", b.valueLabel, valueHelp, 0, 0, one, ".2f", "%G", {}, {}, "", {2, 9}, Handles::Read, true},
      {"upper_sensor_limit", "|en|Upper Sensor Limit", kUpperSensorLimitHelp, 0, 0, one, "3.2f", "%G", {}, {}, "",
       {0}, Handles::Read, true},
      {"lower_sensor_limit", "|en|Lower Sensor Limit", kLowerSensorLimitHelp, 0, 0, one, "3.2f", "%G", {}, {}, "",
       {0}, Handles::Read, true},
      {"minimum_span", "|en|Minimum Span", kMinimumSpanHelp, 0, 0, one, "3.2f", "%G", Number{VT_R8, 0.01}, {}, "",
       {0, 11}, Handles::Read, true},
      {"damping_value", "|en|Damping", b.dampingHelp, 0, 0, one, "3.1f", "4.1f", Number{VT_I2, 0},
       Number{VT_I2, 32}, "|en|sec", {2, 11}, Handles::ReadWrite, true},
      {"serial_number", b.serialLabel, kSerialNumberHelp, 3, 3, one, "1u", "8u", {}, Number{VT_I4, 16777215}, "",
       {8, 11}, Handles::ReadWrite, false},
      {"fam_status", nullptr, nullptr, 3, 1, one, "%G", "%G", {}, {}, "", {2}, Handles::Read, false},
      {"UpdatePeriod_int", "Temperature Update Period", "", 3, 4, Number{VT_R8, 0.00003125}, "%G", "%G", {}, {}, "s",
       {8}, Handles::Read, false},
  };
}

struct EnumCase {
  const char* member;
  const char* label;
  const char* help;
  // Equals the highest key of the row and is compared with MaxEnumValue, so adding a higher key
  // means raising this too.
  std::int32_t largest;
  // The number of keys is also the expected number of kernel reads, because each entry costs one
  // read of the table.
  std::vector<std::int32_t> keys;  // in the order of adding
  const char* table;
  std::vector<std::int32_t> classes;
  Handles handling;
};

std::vector<EnumCase> EnumCases(const Block& b) {
  using namespace DeviceVariableText;
  // The "limit_status" given as a table is the shared code table without a prefix, while the
  // member of that name is looked up with the block's prefix. A classification row with the single
  // key 0 leads to a largest value of 0 and one read.
  return {
      {"digital_units", "|en|Units", b.unitsHelp, 37, {32, 33, 34, 35, 36, 37}, "units_code", {2, 11},
       Handles::ReadWrite},
      {"data_quality", "Status", kDataQualityHelp, 3, {0, 1, 2, 3}, "process_data_status", {0, 9}, Handles::Read},
      {"limit_status", "", kLimitStatusHelp, 3, {0, 1, 2, 3}, "limit_status", {8}, Handles::Read},
      {"classification", "", kClassificationHelp, 0, {0}, "device_variable_classification_codes", {8},
       Handles::Read},
  };
}

CodeTableKernel& HoldTables(CodeTableKernel& kernel) {
  for (const auto* table : kCodeTables) kernel.Hold(table);
  return kernel;
}

class DerivedBlockTest : public ::testing::TestWithParam<Block> {};

TEST_P(DerivedBlockTest, RegisteredInMemberOrderAndDispatchedByExactName) {
  const auto& b = GetParam();
  const auto table = VariableTable();
  const auto first = std::find(table.begin(), table.end(), b.Name(kMembers[0]));
  ASSERT_NE(first, table.end());
  // Guards the indexing below: first[i] would run past the end of the table if fewer than thirteen
  // entries followed the first one.
  ASSERT_GE(table.end() - first, 13);
  for (std::size_t i = 0; i < std::size(kMembers); ++i) EXPECT_EQ(first[i], b.Name(kMembers[i]));

  CodeTableKernel kernel;
  HoldTables(kernel);
  for (const auto* member : kMembers) {
    SCOPED_TRACE(member);
    auto variable = NewVariable(b.Name(member));
    // Goes through the dispatcher by full name, while most other tests call RunVarAttrs. Getting
    // the same variable back is not enough as proof of a match, so the type code must also be
    // something other than -1.
    const auto returned = DispatchVarAttrs(kernel.Kernel(), nullptr, b.Name(member), variable);
    EXPECT_EQ(returned, variable);
    EXPECT_NE(variable->TypeInfo()->TypeCode(), -1);
  }
}

TEST_P(DerivedBlockTest, NumericMembers) {
  const auto& b = GetParam();
  for (const auto& c : NumericCases(b)) {
    SCOPED_TRACE(c.member);
    CodeTableKernel kernel;  // holds nothing: these members read no variable
    auto variable = NewVariable(b.Name(c.member));
    Scramble(variable);
    // Taken before the run, so that comparing pointers afterwards tells a replaced type object
    // from one changed in place.
    const auto heldType = variable->TypeInfo();
    EXPECT_EQ(RunVarAttrs(b.Name(c.member), variable, kernel.Kernel()), variable);
    // The kernel records a definition for each read, so an empty list shows that the attributes
    // came from constants alone.
    EXPECT_TRUE(kernel.Definitions().empty());

    EXPECT_EQ(variable->Label(), c.label ? c.label : "old label");
    EXPECT_EQ(variable->Help(), c.help ? c.help : "old help");
    // Demands exactly these codes in this order, which also proves that the classes left by
    // Scramble are gone.
    EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
    ExpectHandling(variable, c.handling);
    EXPECT_EQ(variable->ConstantUnit(), c.unit);
    EXPECT_EQ(variable->TypeInfo() != heldType, c.newType);
    EXPECT_EQ(variable->PostEditActions()->Count(), 0);

    const auto& type = *variable->TypeInfo();
    EXPECT_EQ(type.TypeCode(), c.typeCode);
    EXPECT_EQ(type.Size(), c.size);
    ExpectNumber(type.ScalingFactor(), c.scaling);
    EXPECT_EQ(type.DisplayFormat(), c.display);
    EXPECT_EQ(type.EditFormat(), c.edit);
    // Index 0 is expected even for members without limits. There is one range, and whether its
    // lower and upper ends are set is checked separately below.
    EXPECT_EQ(type.LastRangeIndex(), 0);
    EXPECT_EQ(type.IsMinValueSet(0), c.min.has_value());
    EXPECT_EQ(type.IsMaxValueSet(0), c.max.has_value());
    // The kind and value are compared only if a limit is expected, since dereferencing an empty
    // optional is undefined.
    if (c.min) ExpectNumber(type.MinValue(0), *c.min);
    if (c.max) ExpectNumber(type.MaxValue(0), *c.max);
  }
}

TEST_P(DerivedBlockTest, EnumeratedMembersCopyTheirTextsReadingTheTableOncePerEntry) {
  const auto& b = GetParam();
  for (const auto& c : EnumCases(b)) {
    SCOPED_TRACE(c.member);
    CodeTableKernel kernel;
    HoldTables(kernel);
    auto variable = NewVariable(b.Name(c.member));
    Scramble(variable);
    const auto heldType = variable->TypeInfo();
    EXPECT_EQ(RunVarAttrs(b.Name(c.member), variable, kernel.Kernel()), variable);

    EXPECT_EQ(variable->Label(), c.label);
    EXPECT_EQ(variable->Help(), c.help);
    EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
    ExpectHandling(variable, c.handling);
    EXPECT_EQ(variable->ConstantUnit(), "");
    // Enumerated members fill in the type they already hold, unlike the float members, which get a
    // new one.
    EXPECT_EQ(variable->TypeInfo(), heldType);
    const auto& type = *variable->TypeInfo();
    EXPECT_EQ(type.TypeCode(), 4);
    EXPECT_EQ(type.Size(), 1);
    EXPECT_EQ(type.MaxEnumValue(), c.largest);
    EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.keys));
    EXPECT_EQ(type.BitEnumValues()->Count(), 0);

    // Reading happens per entry and not per table: the six unit codes 32 to 37 cost six reads of
    // units_code.
    EXPECT_EQ(kernel.Reads(c.table), static_cast<int>(c.keys.size()));
    // The total equals the reads of the one expected table, so no other variable was read along
    // the way.
    EXPECT_EQ(kernel.Definitions().size(), c.keys.size());
    for (const auto& definition : kernel.Definitions()) EXPECT_EQ(definition->Kind(), 0);
    // The table is evaluated on its own to serve as the reference, so a changed table text needs
    // no change in this test.
    const auto source = Computed(c.table);
    for (const auto key : c.keys) {
      SCOPED_TRACE(key);
      EXPECT_EQ(type.EnumValue(key)->Description(), source->TypeInfo()->EnumValue(key)->Description());
      // The entry help is expected to be empty, whatever help the table's own entry has.
      EXPECT_EQ(type.EnumValue(key)->Help(), "");
    }
  }
}

TEST_P(DerivedBlockTest, UnitsOfferTemperaturesMillivoltsAndOhmsWithAllLanguagesAndWarnAfterAnEdit) {
  const auto& b = GetParam();
  CodeTableKernel kernel;
  HoldTables(kernel);
  const auto units = Computed(b.Name("digital_units"), kernel.Kernel());
  const auto& type = *units->TypeInfo();
  const char* english[] = {"degC", "degF", "degR", "Kelvin", "mV", "Ohms"};
  for (std::int32_t code = 32; code <= 37; ++code) {
    // Codes map to the array by their distance from 32, for instance 35 gives english[3],
    // "Kelvin". Only the beginning is compared because translations follow the English text.
    EXPECT_THAT(type.EnumValue(code)->Description(), StartsWith(english[code - 32]));
  }
  // Copied whole, with the translations.
  EXPECT_EQ(type.EnumValue(32)->Description(), "degC|fr|°C|de|°C|kt|.b.degC.e.");
  EXPECT_EQ(type.EnumValue(35)->Description(), "Kelvin|de|Kelvin|kt|.b.Kelvin.e.");
  EXPECT_EQ(type.EnumValue(37)->Description(), "Ohms|fr|Ohms|de|Ohm|kt|o-mu");

  const auto& actions = *units->PostEditActions();
  // Has to stop the test on a mismatch, because the lines below access the action. Items are
  // counted from 1 here.
  ASSERT_EQ(actions.Count(), 1);
  EXPECT_EQ(actions.Item(1)->Name(), "METHOD_change_sensor_units");
  EXPECT_EQ(actions.Item(1)->Kind(), 4);
  // The action belongs to the units alone; the other twelve members must end up without any.
  for (const auto* member : kMembers) {
    if (std::string(member) == "digital_units") continue;
    EXPECT_EQ(Computed(b.Name(member), kernel.Kernel())->PostEditActions()->Count(), 0) << member;
  }
}

TEST_P(DerivedBlockTest, FamilyStatusIsOneBitOfStatusClass13) {
  const auto& b = GetParam();
  CodeTableKernel kernel;
  HoldTables(kernel);
  auto variable = NewVariable(b.Name("family_status"));
  Scramble(variable);
  RunVarAttrs(b.Name("family_status"), variable, kernel.Kernel());

  EXPECT_EQ(variable->Label(), "");
  EXPECT_EQ(variable->Help(), DeviceVariableText::kFamilyStatusHelp);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(0, 9));
  ExpectHandling(variable, Handles::Read);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 5);
  EXPECT_EQ(type.Size(), 1);
  // This is the highest mask and not a number of bits: the one bit offered has mask 8.
  EXPECT_EQ(type.MaxBitMask(), 8);
  EXPECT_EQ(type.EnumValues()->Count(), 0);
  ASSERT_THAT(BitMasks(variable), ElementsAre(8));
  EXPECT_EQ(kernel.Reads("device_family_status"), 1);

  const auto& bit = *type.BitEnumValue(8);
  EXPECT_EQ(bit.Description(), "More device family status available");
  EXPECT_EQ(bit.Help(), "");
  EXPECT_EQ(bit.Reference(), nullptr);
  EXPECT_EQ(bit.ClassFlags(), nullptr);
  // Stops here on null, as the status classes are dereferenced next.
  ASSERT_NE(bit.StatusClasses(), nullptr);
  const auto& classes = *bit.StatusClasses();
  // Checks all of 0 to 15, so a class set in addition to 13 fails as well.
  for (std::int32_t code = 0; code < 16; ++code) EXPECT_EQ(classes.Item(code), code == 13) << code;
  const auto outputs = std::as_const(classes).OutputClasses();
  ASSERT_NE(outputs, nullptr);
  // The output class list has to exist and be empty, which is not the same as a null list.
  EXPECT_EQ(outputs->Count(), 0);
}

TEST_P(DerivedBlockTest, ValuesAcceptedByTheRanges) {
  const auto& b = GetParam();
  struct Check {
    const char* member;
    Variant value;
    bool accepted;
  };
  // Limits are inclusive: 16777215 and 32.0 pass, 16777216 and 32.05 do not. The values of a
  // billion in size show that an end without a limit accepts large numbers in that direction.
  const Check checks[] = {
      {"serial_number", Variant(std::int32_t{16777215}), true},
      {"serial_number", Variant(std::int32_t{0}), true},
      {"serial_number", Variant(std::int32_t{16777216}), false},
      {"damping_value", Variant(0.0), true},
      {"damping_value", Variant(32.0), true},
      {"damping_value", Variant(32.05), false},
      {"damping_value", Variant(-0.1), false},
      {"minimum_span", Variant(0.01), true},
      {"minimum_span", Variant(1.0e6), true},
      {"minimum_span", Variant(0.009), false},
      {"digital_value", Variant(-1.0e9), true},
      {"upper_sensor_limit", Variant(1.0e9), true},
  };
  for (const auto& check : checks) {
    const auto variable = Computed(b.Name(check.member));
    EXPECT_EQ(variable->CheckValue(check.value, true), check.accepted)
        << check.member << " " << check.value.ToDouble();
  }
  // The update period counts 1/32 ms and is shown in seconds.
  const auto period = Computed(b.Name("UpdatePeriod_int"));
  // A raw count of 32000 times 0.00003125 gives 1 second. The comparison allows for rounding, as
  // the factor has no exact binary form.
  EXPECT_DOUBLE_EQ(32000 * period->TypeInfo()->ScalingFactor().ToDouble(), 1.0);
}

TEST_P(DerivedBlockTest, EvaluatingAgainGivesTheSameAttributes) {
  const auto& b = GetParam();
  CodeTableKernel kernel;
  HoldTables(kernel);
  for (const auto* member : kMembers) {
    SCOPED_TRACE(member);
    auto variable = NewVariable(b.Name(member));
    // The first run sees the value 3 and the second 0, so attributes that depended on the current
    // value would differ between the runs.
    variable->SetValue(Variant(std::int32_t{3}));
    // One kernel serves all members, so the reads of a single run have to be taken as a
    // difference.
    const auto readsBefore = kernel.Definitions().size();
    RunVarAttrs(b.Name(member), variable, kernel.Kernel());
    const auto reads = kernel.Definitions().size() - readsBefore;
    // A copy is needed because the second run may change the held type in place; comparing that
    // object with itself would prove nothing.
    const auto firstType = variable->TypeInfo()->Clone();
    const auto label = variable->Label();
    const auto help = variable->Help();
    const auto classes = ClassCodes(variable);

    variable->SetValue(Variant(std::int32_t{0}));
    RunVarAttrs(b.Name(member), variable, kernel.Kernel());
    EXPECT_TRUE(variable->TypeInfo()->IsEqual(*firstType));
    // Equal counts show that entries added again replace the earlier ones and do not pile up.
    EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), firstType->EnumValues()->Count());
    EXPECT_EQ(variable->TypeInfo()->BitEnumValues()->Count(), firstType->BitEnumValues()->Count());
    EXPECT_EQ(variable->Label(), label);
    EXPECT_EQ(variable->Help(), help);
    EXPECT_EQ(ClassCodes(variable), classes);
    // Units have one action after the first run and must still have one after the second; the
    // other members have none.
    EXPECT_LE(variable->PostEditActions()->Count(), 1);
    // The second run reads as often as the first, with no texts kept between runs: digital_units
    // goes from 6 reads to 12.
    EXPECT_EQ(kernel.Definitions().size(), readsBefore + 2 * reads);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, DerivedBlockTest, ::testing::ValuesIn(kBlocks),
                         [](const ::testing::TestParamInfo<Block>& info) {
                           // Turns "first_good_" into "first_good", which yields a readable test
                           // name made only of letters and underscores.
                           std::string name = info.param.prefix;
                           name.pop_back();
                           return name;
                         });

// A kernel whose n-th read fails; the reads before it serve the code tables.
struct FailingKernel {
  explicit FailingKernel(int failingRead) {
    HoldTables(tables);
    kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
    // The handler captures this object's address to reach its counter and tables, so a
    // FailingKernel has to stay where it was constructed and outlive the runs that use its kernel.
    ON_CALL(*kernel, ReadVariable).WillByDefault([this, failingRead](const DDDefinitionPtr& definition) {
      // The count goes up before the comparison, so the failing read is included. Only that one
      // read throws; a later one would be served again.
      if (++reads == failingRead) throw ComError(E_FAIL, "FailingKernel", "read failed");
      return tables.Kernel()->ReadVariable(definition);
    });
  }
  CodeTableKernel tables;
  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel;
  int reads = 0;
};

TEST(DerivedFailureTest, FailingThirdUnitsReadKeepsTheFirstTwoUnitsAndSetsNoAction) {
  for (const auto& b : kBlocks) {
    SCOPED_TRACE(b.prefix);
    // Built anew for each block, because the read counter has to start at zero.
    FailingKernel failing(3);
    auto variable = NewVariable(b.Name("digital_units"));
    try {
      RunVarAttrs(b.Name("digital_units"), variable, failing.kernel);
      ADD_FAILURE() << "no error";
    } catch (const ComError& error) {
      // The error is caught by hand, since its number is checked and not just its type.
      EXPECT_EQ(error.Number(), E_FAIL);
    }
    // Evaluation stops at the failure: a count above 3 would mean it had gone on reading.
    EXPECT_EQ(failing.reads, 3);
    // Nothing is rolled back. Codes 32 and 33 were added by the first two reads and remain when
    // the read for 34 throws.
    EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33));
    // No action is present because it is set only after the entries, whereas the help below is set
    // before the first read.
    EXPECT_EQ(variable->PostEditActions()->Count(), 0);
    EXPECT_EQ(variable->Help(), b.unitsHelp);
  }
}

TEST(DerivedFailureTest, FailingFamilyStatusReadAddsNoBit) {
  FailingKernel failing(1);
  auto variable = NewVariable("average_family_status");
  EXPECT_THROW(RunVarAttrs("average_family_status", variable, failing.kernel), ComError);
  // Type code and highest mask are in place before the read, so they remain although the bit
  // itself is not added.
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 5);
  EXPECT_EQ(variable->TypeInfo()->MaxBitMask(), 8);
  EXPECT_TRUE(BitMasks(variable).empty());
}

}  // namespace
}  // namespace qv::testing
