// The common-practice trim commands 80-83: layouts that follow the trim code, the INFO trim support
// of command 82, reports for a device variable without trim members or an unknown code, and their
// response codes against the shared catalogue.

#include <gtest/gtest.h>

#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

const std::string kCommon = R"(00\\03\\0902\\Common9.ddl)";

std::vector<std::string> TrimLayout(int sensor) {
  const std::string n = std::to_string(sensor);
  return {"device_variable_trim_code/i/x", "sensor_" + n + "_upper_lower_trim_units",
          "sensor_" + n + "_lower_trim_point_value", "sensor_" + n + "_upper_trim_point_value"};
}

TEST(DeviceVariableTrimCommandsTest, LayoutsFollowTheTrimCode) {
  const std::pair<int, int> ok{0, 0}, few{5, 3}, code17{17, 3}, code19{19, 3}, busy{32, 4};
  const std::pair<int, int> d33{33, 4}, d34{34, 4}, d35{35, 4}, d36{36, 4};
  for (const int sensor : {1, 2}) {
    SCOPED_TRACE(sensor);
    FakeModel m;
    m.kernel->values["device_variable_trim_code"] = Variant(std::uint8_t(sensor + 1));
    const std::string s = "sensor" + std::to_string(sensor) + "_";
    const std::vector<std::string> writeItems = {"device_variable_trim_code/i/x", s + "trim_support/i",
                                                 "sensor_" + std::to_string(sensor) + "_upper_lower_trim_units",
                                                 s + "digital_value"};
    ExpectLayouts(
        m, {{"read_device_variable_trim_point", 80, 0, {"device_variable_trim_code/i/x"}, Reply(TrimLayout(sensor)),
             {ok, few, code17, code19, busy}},
            {"read_device_variable_trim_guidelines", 81, 0, {"device_variable_trim_code/i/x"},
             Reply({"device_variable_trim_code/i/x", s + "trim_support",
                    "sensor_" + std::to_string(sensor) + "_upper_lower_trim_units", s + "minimumLTP", s + "maximumLTP",
                    s + "minimumUTP", s + "maximumUTP", s + "minimum_trim_diff"}),
             {ok, few, code17, code19, busy}},
            {"write_device_variable_trim_point", 82, 1, writeItems, Reply(writeItems),
             {ok, {2, 3}, {3, 3}, {4, 3}, few, {6, 6}, {7, 4}, {9, 5}, {10, 5}, {11, 6}, {13, 6}, {14, 1}, {16, 4},
              code17, {18, 3}, code19, busy, d33, d34, d35, d36}},
            {"reset_device_variable_trim", 83, 2, {"device_variable_trim_code/i/x"},
             Reply({"device_variable_trim_code/i/x"}),
             {ok, {2, 3}, few, {7, 4}, {16, 4}, code17, code19, busy, d33, d34, d35, d36}}});
    EXPECT_TRUE(m.gui->errors.empty());
  }
}

TEST(DeviceVariableTrimCommandsTest, AVariableWithoutTrimMembersAndAnUnknownCode) {
  FakeModel m;
  m.kernel->values["device_variable_trim_code"] = Variant(std::uint8_t{1});
  auto command = Compute(m, "write_device_variable_trim_point");
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()),
            (std::vector<std::string>{"device_variable_trim_code/i/x", "-/i", "-",
                                      "electronics_temperature_digital_value"}));
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kCommon + ":1694, 56: reference evaluates to Nothing",
                                                     kCommon + ":1693, 56: reference evaluates to Nothing",
                                                     kCommon + ":1702, 56: reference evaluates to Nothing",
                                                     kCommon + ":1701, 56: reference evaluates to Nothing"}));

  m.gui->errors.clear();
  m.kernel->values["device_variable_trim_code"] = Variant(std::uint8_t{6});
  command = Compute(m, "read_device_variable_trim_point");
  ASSERT_EQ(m.gui->errors.size(), 6u);
  EXPECT_EQ(m.gui->errors[0], kCommon + ":1638, 56: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[1], kCommon + ":1638, 56: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[5], kCommon + ":1636, 56: reference evaluates to Nothing");
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()),
            Reply({"device_variable_trim_code/i/x", "-", "-", "-"}));

  m.gui->errors.clear();
  Compute(m, "reset_device_variable_trim");
  EXPECT_TRUE(m.gui->errors.empty()) << "command 83 resolves no reference";
}

}  // namespace
}  // namespace qv
