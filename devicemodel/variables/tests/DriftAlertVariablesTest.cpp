// The drift alert variables: the units copied from units_code, the mode whose warning and alarm
// follow both sensors' units and types, the read-only historical byte and the two open floats.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StrictMock;

constexpr const char* kUnits1 = "sensor1_digital_units";
constexpr const char* kUnits2 = "sensor2_digital_units";
// The type names have an underscore before the digit and the units names have none. The spelling
// matters, since these strings are both the keys of the held variables and the expected entries of
// the read log.
constexpr const char* kType1 = "sensor_1_type";
constexpr const char* kType2 = "sensor_2_type";

// The reads of one evaluation of the mode, in their order.
const std::vector<std::string> kModeReads = {kUnits1, kUnits1, kUnits2, kUnits2, kUnits1,
                                             kUnits2, kUnits1, kUnits2, kType1,  kType2};

// A kernel serving units_code through its own procedure and the four sensor variables as stored
// variables whose values the test sets. Records every read; one read may be made to fail.
class DriftKernel {
public:
  // Raise makes the read throw a ComError; NoVariable makes it return a null pointer, which the
  // evaluated procedure has to turn into an error itself.
  enum class Failure { Raise, NoVariable };

  // Registers the four sensor variables up front, because Set looks them up and does not create
  // them. The mock is strict, so a kernel call other than ReadVariable fails the test. The action
  // captures this object's address: a copy of a DriftKernel would share the mock, but its reads
  // would still be logged in the first object.
  DriftKernel() {
    for (const char* name : {kUnits1, kUnits2, kType1, kType2}) held_[name] = NewVariable(name);
    EXPECT_CALL(*kernel_, ReadVariable(::testing::_)).WillRepeatedly([this](const DDDefinitionPtr& definition) {
      return Read(definition);
    });
  }

  // A name that is not held makes at() throw, so a misspelled sensor cannot silently add a
  // variable that nothing reads.
  void Set(const std::string& name, Variant value) { held_.at(name)->SetValue(std::move(value)); }
  void Sensors(Variant units1, Variant units2, Variant type1, Variant type2) {
    Set(kUnits1, std::move(units1));
    Set(kUnits2, std::move(units2));
    Set(kType1, std::move(type1));
    Set(kType2, std::move(type2));
  }
  // Serves this variable under its name instead (a hand-made code table).
  void Hold(const std::string& name, DDVariablePtr variable) { held_[name] = std::move(variable); }
  // Read numbers start at 1 and count the log's entries, so ClearReads restarts the count. The
  // default of 0 never matches, because a read is logged before the comparison.
  void FailAt(std::size_t readNumber, Failure failure) {
    failAt_ = readNumber;
    failure_ = failure;
  }

  IDDKernelPtr Kernel() const { return kernel_; }
  const std::vector<std::string>& Reads() const { return reads_; }
  void ClearReads() { reads_.clear(); }
  // Evaluates the real units_code on first demand and keeps the result, so a test compares entries
  // with the same table object that the procedure read. A table given to Hold earlier is found
  // here and used instead.
  DDVariablePtr UnitsCode() {
    if (!held_.count("units_code")) held_["units_code"] = Computed("units_code", kernel_);
    return held_["units_code"];
  }

private:
  DDVariablePtr Read(const DDDefinitionPtr& definition) {
    EXPECT_EQ(definition->Kind(), 0) << definition->Name();
    // Logged before a failure can happen, so the failing read is counted too: with FailAt(3) the
    // log ends at three entries, not two.
    reads_.push_back(definition->Name());
    // Equality, not "at least": only that one read fails and a later one would succeed. A log that
    // ends at the failing number therefore shows that the procedure stopped by itself.
    if (reads_.size() == failAt_) {
      if (failure_ == Failure::Raise) throw ComError(E_FAIL, "kernel", "impossible to read variable from device");
      return nullptr;
    }
    // Must precede the lookup, since units_code is not in the map until it is first asked for and
    // would otherwise be reported as unknown.
    if (definition->Name() == "units_code") return UnitsCode();
    const auto found = held_.find(definition->Name());
    // An unexpected name raises an error instead of returning null, which keeps it distinct from
    // the NoVariable failure.
    if (found == held_.end()) throw ComError(E_INVALIDARG, "DriftKernel", "unknown item " + definition->Name());
    return found->second;
  }

  std::shared_ptr<StrictMock<MockDDKernel>> kernel_ = std::make_shared<StrictMock<MockDDKernel>>();
  std::map<std::string, DDVariablePtr> held_;
  std::vector<std::string> reads_;
  std::size_t failAt_ = 0;
  Failure failure_ = Failure::Raise;
};

// The evaluation ends with the failed read's error: the kernel's own, or 91 for no variable.
void ExpectFailedRun(const char* name, DDVariablePtr& variable, const DriftKernel& kernel,
                     DriftKernel::Failure failure) {
  // Only ComError is caught; another exception type goes on to the test framework and fails the
  // test there. The caller's variable stays available afterwards, so tests can check how far the
  // evaluation had filled it.
  try {
    RunVarAttrs(name, variable, kernel.Kernel());
    ADD_FAILURE() << "no error";
  } catch (const ComError& error) {
    if (failure == DriftKernel::Failure::Raise) {
      EXPECT_EQ(error.Description(), "impossible to read variable from device");
    } else {
      EXPECT_EQ(error.VbNumber(), 91);
    }
  }
}

// Makes an unsigned one-byte value, so codes must lie in 0 to 255; 256 would wrap to 0.
Variant Code(int value) { return Variant(static_cast<std::uint8_t>(value)); }

using Entry = std::tuple<std::int32_t, std::string, std::string>;  // value, description, help

// Keeps the order of the type's list, so comparing two results also compares the order in which
// entries stand, not just their contents.
std::vector<Entry> Entries(const DDVariablePtr& variable) {
  std::vector<Entry> entries;
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) {
    entries.emplace_back(entry->Value(), entry->Description(), entry->Help());
  }
  return entries;
}

// Disable comes first although it has the highest value. The shorter list below is this one cut
// after its first entry.
const std::vector<Entry> kAllModes = {{2, "|en|Disable", ""}, {1, "|en|Alarm", ""}, {0, "|en|Warning", ""}};
const std::vector<Entry> kDisableOnly = {{2, "|en|Disable", ""}};

// ---- Attributes every evaluation sets ----

struct DriftCase {
  const char* name;
  const char* label;
  const char* help;
  std::vector<std::int32_t> classes;
  bool writable;
  std::int32_t typeCode;
  bool newType;  // a float: a new type object at every evaluation
};

// GoogleTest finds this by argument type and prints the name in failure messages in place of the
// struct's raw bytes.
void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }

// Order matters: FloatCases takes the damping and limit rows by their positions 3 and 4, so a row
// inserted before them would shift what it picks.
std::vector<DriftCase> DriftCases() {
  return {
      {"drift_limit_units", "Drift Alert Engg Units",
       "Drift Limit Units- Choose units that are compatible between snsr1 and snsr2.  (mV-mV, Ohms-Ohms, Deg-Deg)",
       {2, 11}, true, 4, false},
      {"drift_alert_option_code", "|en|Mode",
       "Drift Alert Mode can be enabled only when both sensors are configured and their units are compatible.", {2},
       true, 4, false},
      {"drift_alert_historical_byte", "|en|Drift Alert Historical Byte", "For backwards compatibility only.", {2},
       false, 3, false},
      {"drift_damping_value", "|en|Damping",
       "Drift Damping - Additional Damping applied to the Result of (S1-S2). This is after each sensor's value has "
       "had it's individual damping already applied.",
       {2, 11}, true, 0, true},
      {"drift_limit", "|en|Threshold",
       "Drift Limit - Digital Value that triggers Drift Alert feature.  When this limit is exceeded, and Drift "
       "Alert is enabled, the device will generate a warning or an Alarm (depending on Drift Alert mode).",
       {2, 11}, true, 0, true},
  };
}

class DriftAlertAttributesTest : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DriftAlertAttributesTest, LabelHelpClassesHandlingAndType) {
  const auto& c = GetParam();
  DriftKernel kernel;
  // Two temperature units and two types in use, so the mode is evaluated on valid sensor values;
  // the other four variables do not read them.
  kernel.Sensors(Code(32), Code(33), Code(1), Code(1));
  auto variable = UsedVariable(c.name);
  // Clears the read flag so that the check below proves the evaluation sets it, not that it was
  // already there.
  variable->SetHandling(1, false);
  // Keeping the old type alive means that a newly made one cannot get the same address, so the
  // pointer comparison below is reliable.
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_EQ(ClassCodes(variable), c.classes);
  EXPECT_EQ(variable->Handling(0), c.writable) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  ASSERT_TRUE(variable->TypeInfo());
  EXPECT_EQ(variable->TypeInfo() != heldType, c.newType);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), c.typeCode);
  if (c.typeCode == 4) {
    EXPECT_FALSE(variable->TypeInfo()->FindEnumValue(7)) << "no stale entry";
  }
  EXPECT_EQ(variable->ConstantUnit(), std::string(c.name) == "drift_damping_value" ? "|en|sec" : "");
  // No list and an empty list both count as having no actions.
  EXPECT_TRUE(!variable->PostEditActions() || variable->PostEditActions()->Count() == 0);
  // Only the units and the mode read other variables.
  const auto& reads = kernel.Reads();
  // One read of the table for each of the six copied units; the table is not fetched once and
  // reused.
  if (std::string(c.name) == "drift_limit_units") {
    EXPECT_EQ(reads, std::vector<std::string>(6, "units_code"));
  } else if (std::string(c.name) == "drift_alert_option_code") {
    EXPECT_EQ(reads, kModeReads);
  } else {
    EXPECT_TRUE(reads.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Variables, DriftAlertAttributesTest, ::testing::ValuesIn(DriftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drift_limit_units ----

TEST(DriftLimitUnitsTest, TemperatureMillivoltAndOhmUnitsCopiedWithAllTheirLanguages) {
  DriftKernel kernel;
  // Whatever the sensors measure, the same six units.
  kernel.Sensors(Code(37), Code(36), Code(250), Code(0));
  auto variable = NewVariable("drift_limit_units");
  const auto heldType = variable->TypeInfo();
  RunVarAttrs("drift_limit_units", variable, kernel.Kernel());

  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), 37);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33, 34, 35, 36, 37));
  // Returns the table kept from the evaluation just run, so no second units_code is computed for
  // the comparison.
  const auto table = kernel.UnitsCode()->TypeInfo();
  for (const auto& [value, description, help] : Entries(variable)) {
    EXPECT_EQ(description, table->EnumValue(value)->Description()) << value;
    EXPECT_EQ(help, "") << value;
  }
  // C2 B0 is the degree sign in UTF-8. The literal is split before each C because a hex escape
  // takes every hex digit that follows, and C is one: unsplit, it would read as B0C.
  EXPECT_EQ(heldType->EnumValue(32)->Description(), "degC|fr|\xC2\xB0" "C|de|\xC2\xB0" "C|kt|.b.degC.e.");
  EXPECT_EQ(heldType->EnumValue(37)->Description().substr(0, 5), "Ohms|");
  // 35 is among the entries and passes; 250 is not among them and is refused.
  EXPECT_TRUE(variable->CheckValue(Code(35), true));
  EXPECT_FALSE(variable->CheckValue(Code(250), true));

  // A second evaluation reads the table again for every entry and gives the same entries.
  const auto first = Entries(variable);
  // Without this the final count would be twelve, six from each evaluation.
  kernel.ClearReads();
  RunVarAttrs("drift_limit_units", variable, kernel.Kernel());
  EXPECT_EQ(Entries(variable), first);
  EXPECT_EQ(kernel.Reads().size(), 6u);
}

// Each entry is added right after its own read. When the third read fails, 32 and 33 are already
// in the type and stay there, so a failed evaluation leaves a partly filled list and does not roll
// back.
TEST(DriftLimitUnitsTest, AFailedTableReadKeepsTheEntriesBeforeIt) {
  for (const auto failure : {DriftKernel::Failure::Raise, DriftKernel::Failure::NoVariable}) {
    DriftKernel kernel;
    kernel.FailAt(3, failure);  // the read for 34
    auto variable = NewVariable("drift_limit_units");
    ExpectFailedRun("drift_limit_units", variable, kernel, failure);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33));
    EXPECT_EQ(kernel.Reads().size(), 3u) << "the procedure ends at the failing read";
  }
}

TEST(DriftLimitUnitsTest, ATableWithoutOneOfTheUnitsIsAnError) {
  DriftKernel kernel;
  auto table = NewVariable("units_code");
  // 35 is left out. The copy reaches 34 and ends at the gap, so 36 and 37 are not copied although
  // the table has them.
  for (const std::int32_t value : {32, 33, 34, 36, 37}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription("unit " + std::to_string(value));
    table->MutableTypeInfo()->AddEnumValue(value, entry);
  }
  kernel.Hold("units_code", table);
  auto variable = NewVariable("drift_limit_units");
  EXPECT_THROW(RunVarAttrs("drift_limit_units", variable, kernel.Kernel()), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33, 34));
  // Such text exists only in the hand-made table, which proves that Hold replaced the computed
  // one.
  EXPECT_EQ(variable->TypeInfo()->EnumValue(33)->Description(), "unit 33");
}

// ---- drift_alert_option_code ----

struct ModeCase {
  const char* what;
  Variant units1, units2, type1, type2;
  bool enabled;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.what; }

// The rows spell out the rule: both units within 32 to 35, or both 36, or both 37, and neither
// type 250. So 32 with 35 enables the modes although the units differ, while 250 with 250 does not
// although they are equal. A row for 31 tests the lower edge of the temperatures.
std::vector<ModeCase> ModeCases() {
  const Variant rtd = Code(1);
  const Variant thermocouple = Code(132);
  // The only type value in these rows that withdraws the modes; 0, 1, 2, 128 and 132 all count as
  // a sensor in use.
  const Variant notUsed = Code(250);
  // An empty Variant counts as 0, which is no accepted unit but is an accepted type, hence the
  // opposite results of the two "never read" rows. A null among the units or types leaves Disable
  // alone and raises no error.
  return {
      {"degC and Kelvin", Code(32), Code(35), rtd, thermocouple, true},
      {"degF and degF", Code(33), Code(33), rtd, rtd, true},
      {"degR and degC", Code(34), Code(32), Code(0), Code(128), true},
      {"mV and mV", Code(36), Code(36), Code(128), Code(128), true},
      {"Ohms and Ohms", Code(37), Code(37), Code(0), Code(0), true},
      {"16-bit and double values", Variant(std::int16_t{32}), Variant(35.0), Variant(std::int32_t{1}),
       Variant(2.0), true},
      {"mV and Ohms", Code(36), Code(37), rtd, rtd, false},
      {"degF and mV", Code(33), Code(36), rtd, thermocouple, false},
      {"Kelvin and mV", Code(35), Code(36), rtd, thermocouple, false},
      {"degC and None", Code(32), Code(251), rtd, rtd, false},
      {"below the temperatures", Code(31), Code(32), rtd, rtd, false},
      {"Not Used units", Code(250), Code(250), rtd, rtd, false},
      {"sensor 1 not used", Code(32), Code(32), notUsed, rtd, false},
      {"sensor 2 not used", Code(36), Code(36), rtd, notUsed, false},
      {"neither used", Code(37), Code(37), notUsed, notUsed, false},
      {"units never read (count as 0)", Variant(), Variant(), rtd, rtd, false},
      {"types never read (count as 0, in use)", Code(32), Code(32), Variant(), Variant(), true},
      {"null units", Variant::Null(), Code(32), rtd, rtd, false},
      {"null type", Code(32), Code(32), Variant::Null(), rtd, false},
  };
}

class DriftAlertModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DriftAlertModeTest, WarningAndAlarmOnlyForTwoSensorsInCompatibleUnits) {
  const auto& c = GetParam();
  DriftKernel kernel;
  kernel.Sensors(c.units1, c.units2, c.type1, c.type2);
  auto variable = NewVariable("drift_alert_option_code");
  const auto heldType = variable->TypeInfo();
  RunVarAttrs("drift_alert_option_code", variable, kernel.Kernel());

  // Compares values, texts, helps and order at once, so an extra or misplaced mode fails as well
  // as a missing one.
  EXPECT_EQ(Entries(variable), c.enabled ? kAllModes : kDisableOnly);
  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), 2) << "the same highest value in both cases";
  // A pair already ruled out, such as 250 and 250, still causes the full sequence: the conditions
  // are not cut short.
  EXPECT_EQ(kernel.Reads(), kModeReads) << "all ten reads, in order, whatever the earlier results";
}

// Test names may hold only letters, digits and underscores, and the descriptions contain blanks
// and brackets, so the row's index is used.
INSTANTIATE_TEST_SUITE_P(Sensors, DriftAlertModeTest, ::testing::ValuesIn(ModeCases()),
                         [](const auto& info) { return std::to_string(info.index); });

// One variable goes through four evaluations, each after a change of sensor values, so entries
// left over from the one before would show up.
TEST(DriftAlertModeReevaluationTest, FollowsTheSensorsWithoutKeepingWithdrawnModes) {
  DriftKernel kernel;
  auto variable = NewVariable("drift_alert_option_code");

  kernel.Sensors(Code(32), Code(33), Code(1), Code(1));
  RunVarAttrs("drift_alert_option_code", variable, kernel.Kernel());
  EXPECT_EQ(Entries(variable), kAllModes);

  // The units are now 32 and 36, a temperature against mV, so only Disable may remain.
  kernel.Set(kUnits2, Code(36));
  RunVarAttrs("drift_alert_option_code", variable, kernel.Kernel());
  EXPECT_EQ(Entries(variable), kDisableOnly) << "no stale Alarm or Warning once the units differ";
  EXPECT_FALSE(variable->CheckValue(Code(1), true));

  // Both units are 36 now, and the two withdrawn modes must come back.
  kernel.Set(kUnits1, Code(36));
  RunVarAttrs("drift_alert_option_code", variable, kernel.Kernel());
  EXPECT_EQ(Entries(variable), kAllModes);

  // The units still match; the second sensor's type alone withdraws the modes.
  kernel.Set(kType2, Code(250));
  RunVarAttrs("drift_alert_option_code", variable, kernel.Kernel());
  EXPECT_EQ(Entries(variable), kDisableOnly);
  // The log is not cleared between runs, so four evaluations of ten reads give 40.
  EXPECT_EQ(kernel.Reads().size(), 4 * kModeReads.size()) << "every evaluation reads anew";
}

TEST(DriftAlertModeFailureTest, AFailedReadEndsTheEvaluationBeforeAnyEntry) {
  // The first, a middle and the last of the ten reads. Failing at the tenth shows that even
  // Disable is added only after all reads are done.
  for (const std::size_t failing : {std::size_t{1}, std::size_t{5}, std::size_t{10}}) {
    for (const auto failure : {DriftKernel::Failure::Raise, DriftKernel::Failure::NoVariable}) {
      SCOPED_TRACE(::testing::Message() << "read " << failing << (failure == DriftKernel::Failure::Raise
                                                                      ? " raises"
                                                                      : " gives no variable"));
      // A new kernel per combination, because the failure number counts from the start of the log.
      DriftKernel kernel;
      kernel.Sensors(Code(32), Code(32), Code(1), Code(1));
      kernel.FailAt(failing, failure);
      auto variable = UsedVariable("drift_alert_option_code");
      ExpectFailedRun("drift_alert_option_code", variable, kernel, failure);
      EXPECT_EQ(kernel.Reads().size(), failing);
      // Label, type code, size and highest value are already set when the first read happens, so
      // they hold even if that read fails.
      EXPECT_EQ(variable->Label(), "|en|Mode");
      EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
      EXPECT_EQ(variable->TypeInfo()->Size(), 1);
      EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 2);
      // The variable came in used, so an empty list also shows that old entries are removed before
      // the reads begin.
      EXPECT_TRUE(EnumKeys(variable).empty()) << "no entry, not even Disable";
    }
  }
}

// ---- drift_alert_historical_byte ----

TEST(DriftAlertHistoricalByteTest, ReadOnlyUnsignedByteWithOpenRange) {
  DriftKernel kernel;
  auto variable = UsedVariable("drift_alert_historical_byte");
  const auto heldType = variable->TypeInfo();
  RunVarAttrs("drift_alert_historical_byte", variable, kernel.Kernel());

  ExpectReadOnlyOnHeldType(variable, heldType, {2}, 3, 1);
  EXPECT_EQ(heldType->ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(heldType->ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(heldType->DisplayFormat(), "%G");
  EXPECT_EQ(heldType->EditFormat(), "%G");
  EXPECT_EQ(heldType->LastRangeIndex(), 0);
  // Neither end is set, so the limits tested below come from the one-byte unsigned type itself:
  // 255 fits, 256 and -1 do not.
  EXPECT_FALSE(heldType->IsMinValueSet(0));
  EXPECT_FALSE(heldType->IsMaxValueSet(0));
  for (const auto& [value, accepted] : std::vector<std::pair<double, bool>>{
           {0, true}, {255, true}, {256, false}, {-1, false}}) {
    EXPECT_EQ(variable->CheckValue(Variant(value), true), accepted) << value;
  }

  // Evaluated again after a write flag was set elsewhere: read only again.
  variable->SetHandling(0, true);
  RunVarAttrs("drift_alert_historical_byte", variable, kernel.Kernel());
  ExpectReadOnly(variable);
}

// ---- drift_damping_value and drift_limit ----

std::vector<FloatVariableCase> FloatCases() {
  // The pointers copied from these rows refer to string literals, so they stay valid after this
  // local list is gone.
  const auto cases = DriftCases();
  return {
      {cases[3].name, cases[3].label, cases[3].help, cases[3].classes, "3.1f", "4.1f", true},
      {cases[4].name, cases[4].label, cases[4].help, cases[4].classes, ".2f", "6.2f", true},
  };
}

class DriftFloatTest : public ::testing::TestWithParam<FloatVariableCase> {};

TEST_P(DriftFloatTest, NewFloatTypeWithoutRangeEnds) {
  const auto& c = GetParam();
  // Evaluated with a kernel meant for procedures that read nothing, since neither float depends on
  // another variable.
  const auto variable = Computed(c.name, NoReadsKernel());
  ExpectPlainFloatType(*variable->TypeInfo(), c);
  // Both large values fit a single-precision float, so a refusal could come only from a range end
  // that should not be set.
  for (const double value : {-1e30, -0.5, 0.0, 1e30}) {
    EXPECT_TRUE(variable->CheckValue(Variant(value), true)) << value << ": no range end";
  }
}

TEST_P(DriftFloatTest, SecondEvaluationStartsAfresh) { ExpectSecondEvaluationStartsAfresh(GetParam()); }

TEST_P(DriftFloatTest, NoVariableToFillIsAnError) { ExpectNoObjectIsAnError(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Floats, DriftFloatTest, ::testing::ValuesIn(FloatCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
