// Sensor 1's trim point limits and upper trim point value. The trim units of both sensors are
// tested with the digital units (SensorUnitsVariablesTest), whose unit-set rule they share.

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

std::vector<FloatVariableCase> Sensor1TrimPointCases() {
  return {
      {"sensor_1_upper_trim_point_limit", "|en|Upper Calibration Limit",
       "Upper Limit assocaited with the Upper Trim Point Value.", {0, 11}, "3.2f", "%G", false},
      {"sensor_1_lower_trim_point_limit", "|en|Lower Calibration Limit",
       "Lower Limit assocaited with the Lower Trim Point Value.", {0, 11}, "3.2f", "%G", false},
      {"sensor_1_upper_trim_point_value", "Sensor 1 Upper Cal",
       "Upper Trim Point Value- Value used to carry out the Upper Trim. This variable only applies to User Trim "
       "calibration mode.",
       {0, 11}, "3.2f", "10.4f", true},
  };
}

class Sensor1TrimPointTest : public ::testing::TestWithParam<FloatVariableCase> {};

TEST_P(Sensor1TrimPointTest, NewFloatTypeWithItsFormatsFlagsAndHandling) { ExpectFloatVariable(GetParam()); }

TEST_P(Sensor1TrimPointTest, ASecondEvaluationStartsAfresh) { ExpectSecondEvaluationStartsAfresh(GetParam()); }

TEST_P(Sensor1TrimPointTest, NoObjectIsAnError) { ExpectNoObjectIsAnError(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Variables, Sensor1TrimPointTest, ::testing::ValuesIn(Sensor1TrimPointCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
