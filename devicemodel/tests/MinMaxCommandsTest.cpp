// The min/max tracking commands 201-204 and the thermocouple resistance commands 205-208: one
// transaction per tracked parameter or sensor with its constant
// and its element of tracking_variables, the twelve reserved bytes of 203, the two halves, and
// the reports that cite the commands file by its name alone.

#include <gtest/gtest.h>

#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

// Computes commands of a fake device model and compares their numbers, operations, request and
// reply items and response codes with tables written out here. A test builds its own FakeModel,
// lets Compute fill a command by name, and then walks its transactions, with Texts and Codes
// turning them into plain vectors for comparison. Reports raised while computing gather in
// m.gui->errors and stay there, so a test that computes twice clears the list in between or checks
// it once for all its computes.
TEST(MinMaxCommandsTest, OneTransactionPerTrackedParameter) {
  FakeModel m;
  const auto write = Compute(m, "write_min_max_configuration");
  const auto read = Compute(m, "read_min_max_configuration");
  const auto values = Compute(m, "read_min_max_values");
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_EQ(write->Number(), 201);
  EXPECT_EQ(write->Operation(), 1);
  EXPECT_EQ(read->Number(), 202);
  EXPECT_EQ(values->Number(), 203);
  EXPECT_EQ(values->Operation(), 0);
  // A fatal check, because the loop below fetches items 1 to 4 and must not run on a shorter list.
  for (const auto& command : {write, read, values}) ASSERT_EQ(command->Transactions()->Count(), 4);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    // Three countings meet here: the list position and the constant start at 1, the transaction
    // number at 0. For n = 2, Item(3) has number 2, sends "#3" and names the variables ending in
    // _3.
    const std::string N = "#" + std::to_string(n + 1);
    const std::string s = std::to_string(n + 1);
    const auto w = write->Transactions()->Item(n + 1);
    EXPECT_EQ(w->Number(), n);
    EXPECT_EQ(Texts(w->Request()), (std::vector<std::string>{N, "min_max_tracking_mode", "tracked_device_variable_" + s}));
    EXPECT_EQ(Texts(w->Reply()), Reply({N, "min_max_tracking_mode", "tracked_device_variable_" + s}));
    const auto r = read->Transactions()->Item(n + 1);
    EXPECT_EQ(Texts(r->Request()), (std::vector<std::string>{N}));
    EXPECT_EQ(Texts(r->Reply()), Reply({N, "min_max_tracking_mode", "tracked_device_variable_" + s}));
    const auto v = values->Transactions()->Item(n + 1);
    std::vector<std::string> expected = {N, "min_max_units_" + s, "min_value_" + s, "max_value_" + s};
    // Each reserved byte is a constant zero in the reply, so the expected list grows from 4 to 16
    // entries.
    expected.insert(expected.end(), 12, "#0");
    EXPECT_EQ(Texts(v->Reply()), Reply(expected));
  }
  // The write command has nine codes and the two reads share five of them; 7, 11, 13 and 17 belong
  // to the write alone.
  EXPECT_EQ(Codes(write), (std::vector<std::pair<int, int>>{{0, 0}, {5, 6}, {7, 4}, {9, 3}, {11, 3}, {13, 3}, {16, 4},
                                                            {17, 3}, {32, 4}}));
  EXPECT_EQ(Codes(read), (std::vector<std::pair<int, int>>{{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}));
  EXPECT_EQ(Codes(values), Codes(read));
  EXPECT_EQ(Description(write, 11),
            "Invalid sensor type code|fr|Mauvais code type de capteur|de|Ungült.Code:Typ Sensor|kt|mukouna sennsa-taipu "
            "ko-dodesu");

  // Command 204 needs no constant per parameter: its request carries the variable
  // min_max_tracking_code_1, and the reply echoes it.
  ExpectLayouts(m, {{"clear_min_max_values", 204, 2, {"min_max_tracking_code_1"}, Reply({"min_max_tracking_code_1"}),
                     {{0, 0}, {5, 6}, {7, 4}, {9, 3}, {16, 4}, {32, 4}}}});
}

TEST(MinMaxCommandsTest, AMissingMemberIsReportedWithTheFileNameAlone) {
  FakeModel m;
  // The emptied collection must be in place before Compute, which resolves the references. It
  // affects the second parameter alone, so the other transactions raise no report.
  m.kernel->collections["tracking_2_variables"] = MakeCollection("tracking_2_variables", {});
  const auto values = Compute(m, "read_min_max_values");
  const std::string nothing = ": reference evaluates to Nothing";
  // One report each for units, minimum and maximum. Comparing whole vectors also fixes their
  // order, which runs from the higher source line to the lower.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{"5B7E0602commands.dd:1263, 34" + nothing,
                                                     "5B7E0602commands.dd:1262, 34" + nothing,
                                                     "5B7E0602commands.dd:1261, 34" + nothing}));
  // Two entries precede the command's own items in a reply, hence the offset 2. The four entries
  // from there are the constant and a "-" for each unresolved reference, so later items keep their
  // positions.
  const auto reply = Texts(values->Transactions()->Item(2)->Reply());
  EXPECT_EQ(std::vector<std::string>(reply.begin() + 2, reply.begin() + 6),
            (std::vector<std::string>{"#2", "-", "-", "-"}));
  // The failed references do not stop the computation: the five response codes are still there.
  EXPECT_EQ(values->ResponseCodes()->Count(), 5);

  // Without this the three earlier reports would still be in the list compared below.
  m.gui->errors.clear();
  Compute(m, "read_min_max_configuration");
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{"5B7E0602commands.dd:1188, 34" + nothing}));
}

// The thermocouple resistance commands 205-208: one transaction per sensor, the sensor sent as a
// constant and echoed as a constant (the shared index sensor_number_variable_code is not a reply item).
TEST(MinMaxCommandsTest, TcResistanceCommandsHaveOneTransactionPerSensor) {
  FakeModel m;
  // Names are stored without their sensor suffix so that one row describes both transactions.
  struct Row {
    const char* name;
    int number;
    int operation;
    std::vector<std::string> request;  // after the constant, without the sensor suffix
    std::vector<std::string> reply;    // after the sensor number's echo, without the suffix
    std::vector<std::pair<int, int>> codes;
  };
  const std::vector<std::pair<int, int>> read = {{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}};
  const Row rows[] = {
      {"write_tc_resistance_configuration", 205, 1, {"tc_resistance_mode_code_", "tc_resistance_threshold_code_"},
       {"tc_resistance_mode_code_", "tc_resistance_threshold_code_"},
       {{0, 0}, {5, 6}, {7, 4}, {8, 1}, {9, 3}, {11, 3}, {13, 3}, {16, 4}, {32, 4}}},
      {"read_tc_resistance_information", 206, 0, {},
       {"tc_resistance_mode_code_", "tc_resistance_threshold_code_", "tc_resistance_threshold_", "tc_resistance_baseline_"},
       read},
      {"read_tc_resistance_value_status", 207, 0, {}, {"tc_resistance_status_", "tc_resistance_value_"}, read},
      {"rebaseline_tc_resistance", 208, 2, {}, {}, {{0, 0}, {5, 6}, {7, 4}, {9, 3}, {16, 4}, {32, 4}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto command = Compute(m, row.name);
    EXPECT_EQ(command->Number(), row.number);
    EXPECT_EQ(command->Operation(), row.operation);
    ASSERT_EQ(command->Transactions()->Count(), 2);
    for (int n = 0; n < 2; ++n) {
      const auto transaction = command->Transactions()->Item(n + 1);
      EXPECT_EQ(transaction->Number(), n);
      // Here the constant starts at 0 while the variable suffix starts at 1: n = 1 gives "#1" with
      // tc_resistance_mode_code_2. The min/max commands send n + 1 instead.
      std::vector<std::string> request = {"#" + std::to_string(n)};
      std::vector<std::string> reply = {"#" + std::to_string(n)};
      for (const auto& name : row.request) request.push_back(name + std::to_string(n + 1));
      for (const auto& name : row.reply) reply.push_back(name + std::to_string(n + 1));
      EXPECT_EQ(Texts(transaction->Request()), request);
      EXPECT_EQ(Texts(transaction->Reply()), Reply(reply));
    }
    EXPECT_EQ(Codes(command), row.codes);
  }
  // One model serves all four rows, so this single check covers every compute above.
  EXPECT_TRUE(m.gui->errors.empty());
}

}  // namespace
}  // namespace qv
