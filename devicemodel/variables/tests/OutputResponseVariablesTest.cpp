// Output response to intermittent sensor errors: the detection switch on the type it holds, and
// the threshold, a new float type with the closed range 0..100 percent.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StrictMock;

using Entry = std::tuple<std::int32_t, std::string, std::string>;  // value, description, help

constexpr const char* kThresholdHelp =
    "Threshold value associated with the Intermittent Detection mode. Enter value as a percent of PV sensor limits "
    "span. Normal value is 0.2%.\r\nRefer to manual for details.";

// Any call on this kernel fails the test: neither variable reads another.
IDDKernelPtr NoReadsKernel() { return std::make_shared<StrictMock<MockDDKernel>>(); }

std::vector<Entry> Entries(const DDVariablePtr& variable) {
  std::vector<Entry> entries;
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) {
    entries.emplace_back(entry->Value(), entry->Description(), entry->Help());
  }
  return entries;
}

void ExpectReadWriteIn8And11(const DDVariablePtr& variable) {
  EXPECT_EQ(ClassCodes(variable), (std::vector<std::int32_t>{8, 11}));
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
}

TEST(OutputResponseModeTest, TwoEntriesOnTheHeldTypeAndTheSameOnReevaluation) {
  const auto kernel = NoReadsKernel();
  auto variable = UsedVariable("output_response_mode");
  variable->SetHandling(0, false);
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs("output_response_mode", variable, kernel), variable);

  EXPECT_EQ(variable->Label(), "|en|Intermit Detect");
  EXPECT_EQ(variable->Help(),
            "Provides 'cleaner' detection of Intermittent Sensor errors vs. process output response.  It is "
            "recommended to leave this ON.");
  ExpectReadWriteIn8And11(variable);
  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), 1);
  const auto expected =
      ElementsAre(Entry{0, "|en|Disable", "This is the default setting.  Better immunity to Intermittent Sensor errors."},
                  Entry{1, "|en|Enable (default)",
                        "Not Recommended under normal circumstances. Read Manual before choosing."});
  EXPECT_THAT(Entries(variable), expected) << "the stale entry 7 is gone";
  EXPECT_EQ(variable->ConstantUnit(), "");
  EXPECT_EQ(heldType->DisplayFormat(), "");
  EXPECT_EQ(heldType->LastRangeIndex(), -1);

  variable->SetHandling(1, false);
  RunVarAttrs("output_response_mode", variable, kernel);
  EXPECT_THAT(Entries(variable), expected);
  ExpectReadWriteIn8And11(variable);
  EXPECT_FALSE(variable->CheckValue(Variant(std::int16_t{2}), true));
}

TEST(OutputResponseThresholdTest, NewFloatTypeWithClosedPercentRange) {
  auto variable = UsedVariable("output_response_threshold");
  variable->SetHandling(1, false);
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs("output_response_threshold", variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), "Transient Filter");
  EXPECT_EQ(variable->Help(), kThresholdHelp);
  ExpectReadWriteIn8And11(variable);
  EXPECT_EQ(variable->ConstantUnit(), "%");
  ASSERT_NE(variable->TypeInfo(), heldType) << "a new type object";
  EXPECT_EQ(heldType->TypeCode(), -1) << "the type held before is left alone";
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 0);
  EXPECT_EQ(type.Size(), DDTypeInfo().Size()) << "a float type stores no size";
  EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(type.ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(type.DisplayFormat(), "3.2f");
  EXPECT_EQ(type.EditFormat(), "6.2f");
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_EQ(type.MinValue(0).VarType(), VT_I2);
  EXPECT_EQ(type.MinValue(0).ToDouble(), 0.0);
  EXPECT_EQ(type.MaxValue(0).VarType(), VT_I2);
  EXPECT_EQ(type.MaxValue(0).ToDouble(), 100.0);
  EXPECT_EQ(type.EnumValues()->Count(), 0);
  EXPECT_TRUE(!variable->PostEditActions() || variable->PostEditActions()->Count() == 0);
}

TEST(OutputResponseThresholdTest, RangeIncludesBothEnds) {
  const auto variable = Computed("output_response_threshold", NoReadsKernel());
  const std::pair<double, bool> cases[] = {{0.0, true},    {0.2, true},     {100.0, true},
                                           {-0.001, false}, {100.01, false}, {-100.0, false}};
  for (const auto& [value, accepted] : cases) {
    EXPECT_EQ(variable->CheckValue(Variant(value), true), accepted) << value;
  }
}

TEST(OutputResponseThresholdTest, ReevaluationReplacesTheTypeWhole) {
  const auto kernel = NoReadsKernel();
  auto variable = NewVariable("output_response_threshold");
  RunVarAttrs("output_response_threshold", variable, kernel);
  const auto first = variable->MutableTypeInfo();
  first->SetMinValue(1, Variant(std::int16_t{500}));
  first->SetDisplayFormat("%d");
  first->SetScalingFactor(Variant(2.0));
  variable->SetHandling(0, false);

  RunVarAttrs("output_response_threshold", variable, kernel);
  ASSERT_NE(variable->TypeInfo(), first);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.LastRangeIndex(), 0) << "nothing of the earlier type remains";
  EXPECT_EQ(type.DisplayFormat(), "3.2f");
  EXPECT_EQ(type.ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(type.MaxValue(0).ToDouble(), 100.0);
  ExpectReadWriteIn8And11(variable);
  EXPECT_EQ(variable->ConstantUnit(), "%");
}

TEST(OutputResponseTest, NoVariableToFillIsAnError) {
  for (const char* name : {"output_response_mode", "output_response_threshold"}) {
    DDVariablePtr none;
    try {
      RunVarAttrs(name, none, NoReadsKernel());
      ADD_FAILURE() << name << ": no error";
    } catch (const ComError& error) {
      EXPECT_EQ(error.VbNumber(), 91) << name;
    }
  }
}

}  // namespace
}  // namespace qv::testing
