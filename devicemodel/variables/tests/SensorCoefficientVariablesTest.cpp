// The Callendar-Van Dusen coefficients of both sensors: R0, A, B and C held by the device, alpha,
// beta and delta local to the data model, all writable floats on a new type at every evaluation.

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

constexpr const char* kExponent = ".8E";
constexpr const char* kExponentEdit = "16.9E";

// Each coefficient once for sensor 1 and once for sensor 2, with the same expectations.
std::vector<FloatVariableCase> CoefficientCases() {
  const std::vector<FloatVariableCase> coefficients = {
      {"r0", "|en|R0 Value", "R0 Resistance in Ohms at zero degrees C.", {0, 11}, "6.3f", "8.4f", true},
      {"a", "|en|A Value", "A value - xmtr storage format. Set in snsr conn Method.", {0, 11}, kExponent,
       kExponentEdit, true},
      {"b", "|en|B Value", "B value - xmtr storage format. Set in snsr conn Method.", {0, 11}, kExponent,
       kExponentEdit, true},
      {"c", "|en|C Value", "C value - xmtr storage format. Set in snsr conn Method.", {0, 11}, kExponent,
       kExponentEdit, true},
      {"alpha", "|en|Alpha Value", "", {12}, kExponent, kExponentEdit, true},
      {"beta", "|en|Beta Value", "", {12}, kExponent, kExponentEdit, true},
      {"delta", "|en|Delta Value", "", {12}, kExponent, kExponentEdit, true},
  };
  std::vector<FloatVariableCase> cases;
  for (const char* sensor : {"sensor_1", "sensor_2"}) {
    for (auto c : coefficients) {
      c.name = std::string(sensor) + "_special_snsr_coeff_" + c.name;
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

class SensorCoefficientTest : public ::testing::TestWithParam<FloatVariableCase> {};

TEST_P(SensorCoefficientTest, NewWritableFloatTypeWithItsFormatsAndFlags) { ExpectFloatVariable(GetParam()); }

TEST_P(SensorCoefficientTest, ASecondEvaluationStartsAfresh) { ExpectSecondEvaluationStartsAfresh(GetParam()); }

TEST_P(SensorCoefficientTest, NoObjectIsAnError) { ExpectNoObjectIsAnError(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Variables, SensorCoefficientTest, ::testing::ValuesIn(CoefficientCases()),
                         [](const auto& info) { return info.param.name; });

// The alpha-beta-delta form stays in the data model; R0, A, B and C go to the device.
TEST(SensorCoefficientLocalityTest, OnlyTheAlphaBetaDeltaFormIsLocal) {
  for (const auto& c : CoefficientCases()) {
    const auto variable = Computed(c.name, NoReadsKernel());
    const bool local = c.name.ends_with("alpha") || c.name.ends_with("beta") || c.name.ends_with("delta");
    EXPECT_EQ(variable->IsLocal(), local) << c.name;
    EXPECT_FALSE(variable->IsDynamic()) << c.name;
  }
}

}  // namespace
}  // namespace qv::testing
