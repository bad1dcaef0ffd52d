// The local coefficients of the both-sensors set-up (writable floats on a new type at every
// evaluation, formatted as the sensors' own coefficients, texts left as they are) and the local
// upper current limit (a read-only signed byte with empty texts).

#include <vector>

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

// The texts UsedVariable leaves on a variable: the procedures set none.
constexpr const char* kKeptLabel = "kept label";
constexpr const char* kKeptHelp = "kept help";

std::vector<FloatVariableCase> CoefficientCases() {
  std::vector<FloatVariableCase> cases = {
      {"sensor_bothsame_special_snsr_coeff_r0", kKeptLabel, kKeptHelp, {12}, "6.3f", "8.4f", true}};
  for (const char* coefficient : {"a", "b", "c", "alpha", "beta", "delta"}) {
    cases.push_back({std::string("sensor_bothsame_special_snsr_coeff_") + coefficient, kKeptLabel, kKeptHelp, {12},
                     ".8E", "16.9E", true});
  }
  return cases;
}

class BothSensorCoefficientTest : public ::testing::TestWithParam<FloatVariableCase> {};

TEST_P(BothSensorCoefficientTest, NewLocalWritableFloatTypeKeepingItsTexts) { ExpectFloatVariable(GetParam()); }

TEST_P(BothSensorCoefficientTest, ASecondEvaluationStartsAfresh) { ExpectSecondEvaluationStartsAfresh(GetParam()); }

TEST_P(BothSensorCoefficientTest, NoObjectIsAnError) { ExpectNoObjectIsAnError(GetParam()); }

// The same display and edit formats as the coefficient of a single sensor; any value passes.
TEST_P(BothSensorCoefficientTest, FormattedAsTheSensorsOwnCoefficientWithoutLimits) {
  const auto& c = GetParam();
  const std::string sensorCoefficient = "sensor_1" + c.name.substr(std::string("sensor_bothsame").size());
  const auto own = Computed(sensorCoefficient, NoReadsKernel());
  const auto both = Computed(c.name, NoReadsKernel());
  EXPECT_EQ(both->TypeInfo()->DisplayFormat(), own->TypeInfo()->DisplayFormat());
  EXPECT_EQ(both->TypeInfo()->EditFormat(), own->TypeInfo()->EditFormat());
  EXPECT_TRUE(both->IsLocal());
  for (const double value : {-1e30, -1.0, 0.0, 3.9083e-3, 1e30}) {
    EXPECT_TRUE(both->CheckValue(Variant(value), true)) << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Variables, BothSensorCoefficientTest, ::testing::ValuesIn(CoefficientCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CurrentUpperLimitTest, ReadOnlyLocalSignedByteWithEmptyTexts) {
  auto variable = UsedVariable("current_upper_limit");
  variable->SetValidity(false);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs("current_upper_limit", variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), "");
  EXPECT_EQ(variable->Help(), "");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  ExpectReadOnly(variable);
  EXPECT_FALSE(variable->Validity()) << "not the procedure's to set";
  EXPECT_EQ(variable->ConstantUnit(), "");
  EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);

  ASSERT_NE(variable->TypeInfo(), nullptr);
  EXPECT_NE(variable->TypeInfo(), heldType) << "a new type object";
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 2);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), "%G");
  EXPECT_EQ(type.EditFormat(), "%G");
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_FALSE(type.IsMinValueSet(0));
  EXPECT_FALSE(type.IsMaxValueSet(0));
  EXPECT_EQ(type.EnumValues()->Count(), 0) << "the stale entry stays on the old type";

  // No range of its own: a signed byte's values pass, the byte's bounds still hold.
  EXPECT_TRUE(variable->CheckValue(Variant(std::int16_t{-128}), true));
  EXPECT_TRUE(variable->CheckValue(Variant(std::int16_t{127}), true));
  EXPECT_FALSE(variable->CheckValue(Variant(std::int16_t{128}), true));
}

TEST(CurrentUpperLimitTest, ASecondEvaluationStartsAfresh) {
  auto variable = NewVariable("current_upper_limit");
  RunVarAttrs("current_upper_limit", variable, NoReadsKernel());
  const auto firstType = variable->MutableTypeInfo();
  firstType->SetSize(4);
  firstType->SetMaxValue(0, Variant(std::int16_t{20}));
  variable->SetHandling(0, true);
  variable->ClassFlags()->SetItem(11, true);

  RunVarAttrs("current_upper_limit", variable, NoReadsKernel());
  EXPECT_NE(variable->TypeInfo(), firstType);
  EXPECT_EQ(variable->TypeInfo()->Size(), 1);
  EXPECT_FALSE(variable->TypeInfo()->IsMaxValueSet(0));
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  ExpectReadOnly(variable);
}

TEST(CurrentUpperLimitTest, NoObjectIsAnError) {
  ExpectNoObjectIsAnError({"current_upper_limit", "", "", {12}, "%G", "%G", false});
}

}  // namespace
}  // namespace qv::testing
