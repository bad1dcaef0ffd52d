// Update period, trim support and trim guidelines of the two sensors' device variables.

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Checks three kinds of sensor variables that differ in what the evaluation does with the type.
// The update period and the trim support fill in the type already held, while each trim guideline
// gets a new float type at every run. Only the trim support reads a kernel table; the others run
// against a strict mock that fails on any call. The trim support tests also change the table
// between runs, remove an entry or hold no table.
constexpr const char* kTrimTable = "trim_point_codes";

class SensorUpdatePeriodTest : public ::testing::TestWithParam<std::string> {};

// The raw value counts steps of 1/32 ms. One step is 0.03125 ms, or 0.00003125 s, so 32000 steps
// make one second.
TEST_P(SensorUpdatePeriodTest, CountOfThirtySecondMillisecondsShownInSeconds) {
  const auto name = GetParam() + "_UpdatePeriod_int";
  const auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // any call fails
  auto variable = UsedVariable(name);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(name, variable, kernel), variable);

  EXPECT_EQ(variable->Label(), "Temperature Update Period");
  EXPECT_EQ(variable->Help(), "");
  EXPECT_EQ(variable->ConstantUnit(), "s");
  // The count takes four bytes, so its largest value is 4294967295, the number used in the last
  // check.
  ExpectReadOnlyOnHeldType(variable, heldType, {8}, 3, 4);
  EXPECT_EQ(heldType->DisplayFormat(), "%G");
  EXPECT_EQ(heldType->EditFormat(), "%G");
  EXPECT_EQ(heldType->LastRangeIndex(), 0);
  EXPECT_FALSE(heldType->IsMinValueSet(0));
  EXPECT_FALSE(heldType->IsMaxValueSet(0));

  const auto& scaling = heldType->ScalingFactor();
  // The factor must be stored as a double; an integer variant would lose the fraction.
  EXPECT_EQ(scaling.VarType(), VT_R8);
  EXPECT_DOUBLE_EQ(scaling.ToDouble(), 0.00003125);
  // 0.00003125 has no exact binary form, so the products are compared with the small tolerance of
  // EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(32000 * scaling.ToDouble(), 1.0);
  EXPECT_DOUBLE_EQ(16000 * scaling.ToDouble(), 0.5);
  // The longest period that fits, a little over 37 hours.
  EXPECT_DOUBLE_EQ(4294967295.0 * scaling.ToDouble(), 134217.72796875);
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorUpdatePeriodTest, ::testing::Values("sensor1", "sensor2"),
                         [](const auto& info) { return info.param; });

class SensorTrimSupportTest : public ::testing::TestWithParam<std::string> {
protected:
  std::string Name() const { return GetParam() + "_trim_support"; }
};

// Label and help stay as they were, and the keys begin at 1, so the highest value 3 goes with
// three entries and three reads.
TEST_P(SensorTrimSupportTest, OffersTheThreeSupportedTrimPointCombinations) {
  CodeTableKernel kernel;
  kernel.Hold(kTrimTable);
  auto variable = UsedVariable(Name());
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(Name(), variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), "kept label");
  EXPECT_EQ(variable->Help(), "kept help");
  ExpectReadOnlyOnHeldType(variable, heldType, {8}, 4, 1);
  EXPECT_EQ(heldType->MaxEnumValue(), 3);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(1, 2, 3));
  EXPECT_THAT(EntryTexts(variable),
              ElementsAre(Pair("Lower trim point supported", ""), Pair("Upper trim point supported", ""),
                          Pair("Lower and Upper trim point supported", "")));
  // "Trim not supported" is not offered, nor anything above 3.
  for (const std::int32_t none : {0, 4, 7}) EXPECT_EQ(heldType->FindEnumValue(none), nullptr) << none;

  EXPECT_EQ(kernel.Reads(kTrimTable), 3);
  for (const auto& definition : kernel.Definitions()) EXPECT_EQ(definition->Kind(), 0);
}

// Entry 3 gets a new description and all table entries get a help; after the second run only the
// description may show in the variable.
TEST_P(SensorTrimSupportTest, EveryEvaluationTakesTheTableTextsButNeverTheirHelps) {
  CodeTableKernel kernel;
  kernel.Hold(kTrimTable);
  auto variable = NewVariable(Name());
  RunVarAttrs(Name(), variable, kernel.Kernel());

  const auto table = StoredTable(kernel, kTrimTable);
  table->TypeInfo()->EnumValue(3)->SetDescription("Both trim points supported");
  for (const auto& entry : *table->TypeInfo()->EnumValues()) entry->SetHelp("table help");
  RunVarAttrs(Name(), variable, kernel.Kernel());

  EXPECT_THAT(EntryTexts(variable),
              ElementsAre(Pair("Lower trim point supported", ""), Pair("Upper trim point supported", ""),
                          Pair("Both trim points supported", "")));
}

TEST_P(SensorTrimSupportTest, MissingTableEntryEndsTheEvaluationWithTheEntriesBefore) {
  CodeTableKernel kernel;
  kernel.Hold(kTrimTable);
  // Entry 1 is copied first, the read of 2 throws, and 3 is not reached although the table has it.
  StoredTable(kernel, kTrimTable)->MutableTypeInfo()->RemoveEnumValue(2);
  auto variable = UsedVariable(Name());

  EXPECT_THROW(RunVarAttrs(Name(), variable, kernel.Kernel()), ComError);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(8));
  ExpectReadOnly(variable);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
  // The highest value is set ahead of the entries, so it is 3 even though only entry 1 exists.
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 3);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(1));
}

// The read for entry 1 already fails, so there is just one read, and the old entries are gone by
// then.
TEST_P(SensorTrimSupportTest, NoTableNoEntries) {
  CodeTableKernel kernel;  // holds no table
  auto variable = UsedVariable(Name());
  EXPECT_THROW(RunVarAttrs(Name(), variable, kernel.Kernel()), ComError);
  EXPECT_EQ(kernel.Reads(kTrimTable), 1);
  EXPECT_TRUE(EnumKeys(variable).empty());
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorTrimSupportTest, ::testing::Values("sensor1", "sensor2"),
                         [](const auto& info) { return info.param; });

// The four trim point bounds and the minimum trim differential of both sensors.
std::vector<std::string> GuidelineNames() {
  std::vector<std::string> names;
  for (const char* sensor : {"sensor1", "sensor2"}) {
    for (const char* member : {"minimumLTP", "maximumLTP", "minimumUTP", "maximumUTP", "minimum_trim_diff"}) {
      // Gives ten names, five for each sensor, such as "sensor1_minimumLTP".
      names.push_back(std::string(sensor) + "_" + member);
    }
  }
  return names;
}

class SensorTrimGuidelineTest : public ::testing::TestWithParam<std::string> {
protected:
  // Takes the type as a parameter so that the results of the first and the second evaluation pass
  // through the same checks.
  static void ExpectGuidelineType(const DDTypeInfo& type) {
    EXPECT_EQ(type.TypeCode(), 0);
    // Compared with a newly built type instead of a number, so the check follows whatever default
    // size DDTypeInfo has.
    EXPECT_EQ(type.Size(), DDTypeInfo().Size());  // a float type stores no size
    EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
    EXPECT_EQ(type.ScalingFactor().ToDouble(), 1.0);
    EXPECT_EQ(type.DisplayFormat(), ".3f");
    EXPECT_EQ(type.EditFormat(), "%G");
    EXPECT_EQ(type.LastRangeIndex(), 0);
    EXPECT_FALSE(type.IsMinValueSet(0));
    EXPECT_FALSE(type.IsMaxValueSet(0));
    // The list itself must exist, since it is dereferenced here; it just has no entries.
    EXPECT_EQ(type.EnumValues()->Count(), 0);
  }
};

// Unlike the variables above, a guideline must not reuse its type: someone still holding the
// earlier type sees no change in it.
TEST_P(SensorTrimGuidelineTest, ReadOnlyFloatOnANewTypeAtEveryEvaluation) {
  const auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // any call fails
  auto variable = UsedVariable(GetParam());
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs(GetParam(), variable, kernel), variable);
  const auto firstType = variable->TypeInfo();
  // ExpectGuidelineType needs an object, so a null type ends the test here.
  ASSERT_NE(firstType, nullptr);
  EXPECT_NE(firstType, heldType);
  ExpectGuidelineType(*firstType);
  EXPECT_EQ(heldType->TypeCode(), -1);  // the type held before is left alone
  EXPECT_EQ(variable->Label(), "kept label");
  EXPECT_EQ(variable->Help(), "kept help");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(8));
  ExpectReadOnly(variable);
  EXPECT_EQ(variable->ConstantUnit(), "");

  RunVarAttrs(GetParam(), variable, kernel);
  ASSERT_NE(variable->TypeInfo(), nullptr);
  // firstType is still held at this point, so the new type can't have been given the same address
  // and the comparison is reliable.
  EXPECT_NE(variable->TypeInfo(), firstType);
  ExpectGuidelineType(*variable->TypeInfo());
}

// The variable names contain only letters, digits and underscores, so they can serve directly as
// test names.
INSTANTIATE_TEST_SUITE_P(Sensors, SensorTrimGuidelineTest, ::testing::ValuesIn(GuidelineNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace qv::testing
