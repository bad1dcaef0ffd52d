// The common-practice device-variable read commands 33, 50 and 54: layouts in message order,
// references following their code variables, reports in building order, response codes.

#include <gtest/gtest.h>

#include "devicemodel/commands/ResponseCodeTexts.h"
#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

const std::string kCommon = R"(00\\03\\0902\\Common9.ddl)";

void SetSlotCodes(FakeModel& m, int c1, int c2, int c3, int c4) {
  const int codes[] = {c1, c2, c3, c4};
  for (int n = 0; n < 4; ++n)
    m.kernel->values["device_variable_code_" + std::to_string(n + 1)] = Variant(std::uint8_t(codes[n]));
}

TEST(DeviceVariableReadCommandsTest, AssignmentsCommandReadsTheFourCodes) {
  FakeModel m;
  const auto command = Compute(m, "read_device_variable_assignments");
  EXPECT_EQ(command->Number(), 50);
  EXPECT_EQ(command->Operation(), 0);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  const auto transaction = command->Transactions()->Item(1);
  EXPECT_EQ(transaction->Number(), 0);
  ASSERT_TRUE(transaction->Request());
  EXPECT_EQ(transaction->Request()->Count(), 0);
  EXPECT_EQ(Texts(transaction->Reply()), Reply({"primary_variable_code", "secondary_variable_code",
                                                "tertiary_variable_code", "quaternary_variable_code"}));
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{{0, 0}, {6, 6}, {16, 4}}));
  EXPECT_EQ(Description(command, 16), "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu");
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_TRUE(m.kernel->reads.empty()) << "no reference, no variable read";
}

TEST(DeviceVariableReadCommandsTest, DeviceVariablesCommandHasFourGroupsThatFollowTheirCodes) {
  FakeModel m;
  SetSlotCodes(m, 2, 2, 1, 250);
  const auto command = Compute(m, "read_device_variables");
  EXPECT_EQ(command->Number(), 33);
  EXPECT_EQ(command->Operation(), 0);
  const auto transaction = command->Transactions()->Item(1);
  EXPECT_EQ(Texts(transaction->Request()),
            (std::vector<std::string>{"device_variable_code_1/i/x", "device_variable_code_2/i/x",
                                      "device_variable_code_3/i/x", "device_variable_code_4/i/x"}));
  std::vector<std::string> expected;
  const char* prefixes[] = {"sensor1_", "sensor1_", "electronics_temperature_", "not_used_measurement_"};
  for (int n = 0; n < 4; ++n) {
    const std::string p = prefixes[n];
    for (const auto& item : {"device_variable_code_" + std::to_string(n + 1) + "/i/x", p + "digital_units",
                             p + "digital_value"})
      expected.push_back(item);
  }
  EXPECT_EQ(Texts(transaction->Reply()), Reply(expected));
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{{0, 0}, {2, 3}, {5, 3}, {6, 6}, {8, 2}, {16, 4}}));
  EXPECT_EQ(Description(command, 8), ResponseCodeText::kUpdateFail);
}

TEST(DeviceVariableReadCommandsTest, UnknownCodeLeavesItsGroupUnresolvedAndReportsInBuildingOrder) {
  FakeModel m;
  SetSlotCodes(m, 3, 9, 0, 4);
  const auto command = Compute(m, "read_device_variables");
  const auto reply = Texts(command->Transactions()->Item(1)->Reply());
  ASSERT_EQ(reply.size(), 14u);
  EXPECT_EQ(reply[5], "device_variable_code_2/i/x");
  EXPECT_EQ(reply[6], "-");
  EXPECT_EQ(reply[7], "-");
  EXPECT_EQ(reply[4], "sensor2_digital_value");
  EXPECT_EQ(reply[9], "differential_digital_units");
  // The element's test and the member's each report a missing element.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{
                               kCommon + ":2613, 53: reference evaluates to Nothing",
                               kCommon + ":2613, 53: reference evaluates to Nothing",
                               kCommon + ":2612, 53: reference evaluates to Nothing",
                               kCommon + ":2612, 53: reference evaluates to Nothing"}));
  EXPECT_EQ(command->ResponseCodes()->Count(), 6);
}

TEST(DeviceVariableReadCommandsTest, InformationCommandNamesTheMembersOfTheSelectedElement) {
  FakeModel m;
  const auto layout = [](const std::string& p) {
    return Reply({"device_variable_code/i/x", p + "serial_number", p + "digital_units", p + "upper_sensor_limit",
                  p + "lower_sensor_limit", p + "damping_value", p + "minimum_span", p + "classification",
                  p + "fam_status", p + "UpdatePeriod_int"});
  };
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{3});
  auto command = Compute(m, "read_device_variable_information");
  EXPECT_EQ(command->Number(), 54);
  EXPECT_EQ(command->Operation(), 0);
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()), (std::vector<std::string>{"device_variable_code/i/x"}));
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()), layout("sensor2_"));
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{{0, 0}, {2, 3}, {5, 3}, {6, 6}, {16, 4}, {32, 4}}));
  EXPECT_EQ(Description(command, 32), "Busy");

  // Computed again on the same object after the code changed: one transaction, the new element.
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{2});
  command = Compute(m, "read_device_variable_information", command);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()), layout("sensor1_"));
  EXPECT_EQ(command->ResponseCodes()->Count(), 6);
  EXPECT_TRUE(m.gui->errors.empty());

  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{77});
  Compute(m, "read_device_variable_information");
  ASSERT_EQ(m.gui->errors.size(), 18u);
  EXPECT_EQ(m.gui->errors.front(), kCommon + ":2726, 51: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors.back(), kCommon + ":2718, 51: reference evaluates to Nothing");
}

TEST(DeviceVariableReadCommandsTest, AllDynamicVariablesFollowTheirCodes) {
  FakeModel m;
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{2});
  m.kernel->values["secondary_variable_code"] = Variant(std::uint8_t{250});
  m.kernel->values["tertiary_variable_code"] = Variant(std::uint8_t{2});
  m.kernel->values["quaternary_variable_code"] = Variant(std::uint8_t{9});
  const auto command = Compute(m, "read_all_dynamic_variables");
  EXPECT_EQ(command->Number(), 110);
  EXPECT_EQ(command->Operation(), 0);
  EXPECT_EQ(command->Transactions()->Item(1)->Request()->Count(), 0);
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()),
            Reply({"sensor1_digital_units", "sensor1_digital_value", "not_used_measurement_digital_units",
                   "not_used_measurement_digital_value", "sensor1_digital_units", "sensor1_digital_value", "-", "-"}));
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kCommon + ":7295,112: reference evaluates to Nothing",
                                                     kCommon + ":7295,112: reference evaluates to Nothing",
                                                     kCommon + ":7295, 55: reference evaluates to Nothing",
                                                     kCommon + ":7295, 55: reference evaluates to Nothing"}));
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{{0, 0}, {6, 6}, {7, 4}, {8, 2}, {16, 4}}));
  EXPECT_EQ(Description(command, 8), ResponseCodeText::kUpdateFail);
}

}  // namespace
}  // namespace qv
