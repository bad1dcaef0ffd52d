// The data quality of the two sensors (texts of the process data status table) and the fixed,
// local one-entry status texts.

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Checks two groups of status variables that share one help text but get their entries in
// different ways. The data quality variables copy four entries from a kernel table, so their tests
// also change that table, remove an entry or leave the table out. The fixed status variables carry
// one entry of their own and must not call the kernel at all. In both groups the evaluation works
// on the type the variable already holds.
constexpr const char* kQualityTable = "process_data_status";
constexpr const char* kQualityHelp =
    "Process Data Quality- Indicates the overall process data quality of the device variable value.";

struct QualityCase {
  const char* name;
  const char* label;
};

// googletest finds this function by the namespace of its argument and prints the name for a
// failing case; otherwise it would print the raw bytes of the struct.
void PrintTo(const QualityCase& c, std::ostream* out) { *out << c.name; }

class SensorDataQualityTest : public ::testing::TestWithParam<QualityCase> {};

// Entry 7 is in the used variable before the run, so the exact key list proves that old entries
// are dropped, not merged with the new ones.
TEST_P(SensorDataQualityTest, ReadOnlyEnumerationWithTheTextsOfTheQualityTable) {
  const auto& c = GetParam();
  CodeTableKernel kernel;
  kernel.Hold(kQualityTable);
  auto variable = UsedVariable(c.name);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), kQualityHelp);
  ExpectReadOnlyOnHeldType(variable, heldType, {0, 9}, 4, 1);
  EXPECT_EQ(heldType->MaxEnumValue(), 3);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(EntryTexts(variable), ElementsAre(Pair("Bad", ""), Pair("Poor accuracy", ""),
                                                Pair("Manual / Fixed", ""), Pair("Good", "")));
  // No entry outside 0 to 3; the stale entry is gone.
  EXPECT_EQ(heldType->FindEnumValue(4), nullptr);
  EXPECT_EQ(heldType->FindEnumValue(7), nullptr);

  // The table is read again for each of the four entries, not once for all of them.
  EXPECT_EQ(kernel.Reads(kQualityTable), 4);
  // Without this check the loop below would pass on an empty list.
  ASSERT_EQ(kernel.Definitions().size(), 4U);
  for (const auto& definition : kernel.Definitions()) EXPECT_EQ(definition->Kind(), 0);
}

// Changes the stored table between two runs: the new description must arrive, while the helps set
// on all entries must not.
TEST_P(SensorDataQualityTest, EveryEvaluationTakesTheTableTextsButNeverItsHelps) {
  const auto& c = GetParam();
  CodeTableKernel kernel;
  kernel.Hold(kQualityTable);
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, kernel.Kernel());

  const auto table = StoredTable(kernel, kQualityTable);
  table->TypeInfo()->EnumValue(1)->SetDescription("Uncertain");
  for (const auto& entry : *table->TypeInfo()->EnumValues()) entry->SetHelp("table help");
  RunVarAttrs(c.name, variable, kernel.Kernel());

  EXPECT_THAT(EntryTexts(variable), ElementsAre(Pair("Bad", ""), Pair("Uncertain", ""),
                                                Pair("Manual / Fixed", ""), Pair("Good", "")));
  // Each entry is a new object, not the table's.
  EXPECT_NE(variable->TypeInfo()->EnumValue(1), table->TypeInfo()->EnumValue(1));
}

TEST_P(SensorDataQualityTest, MissingTableEntryEndsTheEvaluationKeepingWhatWasSet) {
  const auto& c = GetParam();
  CodeTableKernel kernel;
  kernel.Hold(kQualityTable);
  // Entry 3 stays in the table but is not copied either, because the evaluation ends at 2.
  StoredTable(kernel, kQualityTable)->MutableTypeInfo()->RemoveEnumValue(2);
  auto variable = UsedVariable(c.name);

  EXPECT_THROW(RunVarAttrs(c.name, variable, kernel.Kernel()), ComError);
  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), kQualityHelp);
  // Label, help, class, handling and the highest value are set before the entries are copied, so
  // they survive the exception.
  EXPECT_THAT(ClassCodes(variable), ElementsAre(0, 9));
  ExpectReadOnly(variable);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 3);
  EXPECT_THAT(EntryTexts(variable), ElementsAre(Pair("Bad", ""), Pair("Poor accuracy", "")));
}

TEST_P(SensorDataQualityTest, FailingTableReadEndsTheEvaluationWithoutEntries) {
  const auto& c = GetParam();
  CodeTableKernel kernel;  // holds no table
  auto variable = UsedVariable(c.name);
  EXPECT_THROW(RunVarAttrs(c.name, variable, kernel.Kernel()), ComError);
  // The first failed read ends the evaluation; the other three entries are not tried.
  EXPECT_EQ(kernel.Reads(kQualityTable), 1);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
  // Even the old entry 7 is gone, so the list is cleared before the first read.
  EXPECT_TRUE(EnumKeys(variable).empty());
}

INSTANTIATE_TEST_SUITE_P(Sensors, SensorDataQualityTest,
                         ::testing::Values(QualityCase{"sensor1_data_quality", "Sensor 1 Status"},
                                           QualityCase{"sensor2_data_quality", "Sensor 2 Status"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FixedCase {
  const char* name;
  const char* label;
  // The description exactly as stored, including a language prefix such as "|en|".
  const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.name; }

class SensorFixedStatusTest : public ::testing::TestWithParam<FixedCase> {};

// Evaluates the same variable twice against the same strict mock. The second run must neither add
// a second entry nor change anything that the first one set.
TEST_P(SensorFixedStatusTest, LocalReadOnlyEnumerationOfOneEntryThatReadsNothing) {
  const auto& c = GetParam();
  const auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // any call fails
  auto variable = UsedVariable(c.name);
  const auto heldType = variable->TypeInfo();

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(RunVarAttrs(c.name, variable, kernel), variable);
    EXPECT_EQ(variable->Label(), c.label);
    // The same help as the data quality variables, although no quality table is read.
    EXPECT_EQ(variable->Help(), kQualityHelp);
    ExpectReadOnlyOnHeldType(variable, heldType, {12}, 4, 1);
    EXPECT_TRUE(variable->IsLocal());
    EXPECT_EQ(heldType->MaxEnumValue(), 0);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(0));
    EXPECT_THAT(EntryTexts(variable), ElementsAre(Pair(c.text, "")));
    // The value stored inside the entry must agree with the key it is found under.
    EXPECT_EQ(heldType->EnumValue(0)->Value(), 0);
  }
}

// The name becomes the test's suffix, so it must be unique in this list.
INSTANTIATE_TEST_SUITE_P(
    Texts, SensorFixedStatusTest,
    ::testing::Values(FixedCase{"sensor1_not_used", "Sensor 1 Status", "|en|Not Used"},
                      FixedCase{"sensor2_not_used", "Sensor 2 Status", "|en|Not Used"},
                      FixedCase{"sensor_not_used", "TC Resistance Status", "|en|Not Used"},
                      FixedCase{"sensor_degraded", "TC Resistance Status", "Degraded"},
                      FixedCase{"sensor_good", "TC Resistance Status", "Good"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::testing
