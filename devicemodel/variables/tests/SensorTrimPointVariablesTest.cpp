// Trim point limits and values: read-only limits, writable values, each a new float type at every
// evaluation with the trim point formats and no unit or range of its own.

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

// Describes five trim point variables as data and runs each through the shared checks for float
// variables. TrimPointCases supplies the expected attributes, and the three tests pass one case on
// to a support function for the first evaluation, a repeated one and a call without an object.
constexpr const char* kUpperValueHelp =
    "Upper Trim Point Value- Value used to carry out the Upper Trim. This variable only applies to User Trim "
    "calibration mode.";
constexpr const char* kLowerValueHelp =
    "Lower Trim Point Value- Value used to carry out the Lower Trim. This variable only applies to User Trim "
    "calibration mode.";

// The two limits end in false because they are read-only and are edited with "%G"; the three
// values end in true and are edited with "10.4f". All five share the display format "3.2f".
std::vector<FloatVariableCase> TrimPointCases() {
  return {
      {"sensor_2_upper_trim_point_limit", "|en|Upper Calibration Limit",
       "Upper Limit assocaited with the Upper Trim Point Value.", {0, 11}, "3.2f", "%G", false},
      {"sensor_2_lower_trim_point_limit", "|en|Lower Calibration Limit",
       "Lower Limit assocaited with the Lower Trim Point Value.", {0, 11}, "3.2f", "%G", false},
      {"sensor_2_upper_trim_point_value", "Sensor 2 Upper Cal", kUpperValueHelp, {0, 11}, "3.2f", "10.4f", true},
      {"sensor_2_lower_trim_point_value", "Sensor 2 Lower Cal", kLowerValueHelp, {0, 11}, "3.2f", "10.4f", true},
      {"sensor_1_lower_trim_point_value", "Sensor 1 Lower Cal", kLowerValueHelp, {0, 11}, "3.2f", "10.4f", true},
  };
}

class SensorTrimPointTest : public ::testing::TestWithParam<FloatVariableCase> {};

TEST_P(SensorTrimPointTest, NewFloatTypeWithItsFormatsFlagsAndHandling) { ExpectFloatVariable(GetParam()); }

TEST_P(SensorTrimPointTest, ASecondEvaluationStartsAfresh) { ExpectSecondEvaluationStartsAfresh(GetParam()); }

TEST_P(SensorTrimPointTest, NoObjectIsAnError) { ExpectNoObjectIsAnError(GetParam()); }

// The case name becomes the test name, so a new case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Variables, SensorTrimPointTest, ::testing::ValuesIn(TrimPointCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
