// The sensor commands 136-149, 174 and 175: layouts in message order for each sensor, the
// per-sensor transactions of 140 with their constant sensor numbers, the two halves of 140,
// response codes with their texts, and the reports of references that do not resolve.

#include <gtest/gtest.h>

#include <cstdio>

#include "devicemodel/commands/ResponseCodeTexts.h"
#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;
using CodeList = std::vector<std::pair<int, int>>;

// Every test here works on its own FakeModel: it puts a sensor number into the kernel's values,
// computes a command by name and compares the object it gets with literal expectations. The number
// has to be set before Compute, because references are resolved while the command is being built.
// Numbers 0 and 1 lead to the variables prefixed sensor_1_ and sensor_2_; a number without a
// sensor does not throw but leaves unresolved items and texts in m.gui->errors. Those texts start
// with this path and are compared whole, so path, line and column are part of what is tested.
const std::string kCommands =
    "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602commands.dd";

// Builds the full error text for a source position. Report(139, 59, t) gives the path, then ":
// 139, 59: ", then t.
std::string Report(int line, int column, const char* text) {
  char place[32];
  // The widths pad with blanks, so 139 becomes " 139" and 59 becomes " 59"; dropping them would
  // break the string comparisons. Two ints of 11 characters each need 26 characters plus the
  // terminator, which fits in 32.
  std::snprintf(place, sizeof place, ":%4d,%3d: ", line, column);
  return kCommands + place + text;
}

std::string Nothing(int line, int column) { return Report(line, column, "reference evaluates to Nothing"); }

// The number counts from zero, while the variable prefixes count from one: 0 selects sensor_1_. It
// is narrowed to eight bits, so just 0 to 255 arrive unchanged.
void SelectSensor(FakeModel& m, int number) {
  m.kernel->values["sensor_number_variable_code"] = Variant(static_cast<std::uint8_t>(number));
}

// The position counts from one, but transaction numbers start at 0, so position 1 holds
// transaction 0.
DDTransactionPtr Transaction(const DDCommandPtr& command, std::int32_t position) {
  return command->Transactions()->Item(position);
}

// The layouts of transaction 0 of the three commands for the sensor whose variable prefix is p.
struct Layout {
  const char* name;
  int number;
  int operation;
  // Item texts as Texts returns them, suffixes such as /i and /x included. Empty for 138 and 139,
  // which send no sensor number.
  std::vector<std::string> request;
  // Built with Reply, which puts two items in front of those listed. The first listed item is
  // therefore Item(3) of the reply and element 2 of its texts.
  std::vector<std::string> reply;
  // The first number of a pair is the code that Description looks up. Vectors compare element by
  // element, so the order of the codes is tested as well.
  CodeList codes;
};

// Returns the whole table for one prefix. With "sensor_2_" the reply of 140 lists
// sensor_number_variable_code, sensor_2_type and sensor_2_connection. The rows of 138 and 139
// ignore the prefix, as does trim_unit_local in 142, so they must come out the same for both
// sensors.
std::vector<Layout> Layouts(const std::string& p) {
  const std::string index = "sensor_number_variable_code";
  // Commands 143 and 144 share this list; a change here alters the expectation for both.
  const CodeList userTrimCodes = {{0, 0}, {3, 3}, {4, 3}, {5, 6}, {7, 4}, {9, 3}, {10, 6}, {12, 3}, {16, 4}, {32, 4}};
  // The trim units are a plain item in the request of 142 but carry /i in the requests of 143 and
  // 144, so these entries can't be copied from one row to another.
  return {
      {"read_static_data_configuration", 140, 0, {index + "/i/x"}, Reply({index, p + "type", p + "connection"}),
       {{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}},
      {"write_static_data_configuration", 141, 1, {index + "/i/x", p + "type", p + "connection"},
       Reply({index, p + "type", p + "connection"}),
       {{0, 0}, {5, 6}, {7, 4}, {8, 2}, {9, 3}, {11, 3}, {12, 3}, {16, 4}, {32, 4}}},
      {"read_static_data_trim", 142, 0, {index + "/i/x", p + "upper_lower_trim_units"},
       Reply({index, "trim_unit_local", p + "calibration_mode", p + "upper_trim_point_limit",
              p + "lower_trim_point_limit", p + "upper_trim_point_value", p + "lower_trim_point_value"}),
       {{0, 0}, {5, 6}, {9, 3}, {12, 3}, {16, 4}, {32, 4}}},
      {"read_2_wire_ohms_lead_correction", 136, 0, {index + "/i/x"}, Reply({index, p + "two_wire_offset"}),
       {{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}},
      {"write_2_wire_ohms_lead_correction", 137, 1, {index + "/i/x", p + "two_wire_offset"},
       Reply({index, p + "two_wire_offset"}), {{0, 0}, {3, 3}, {4, 3}, {5, 6}, {7, 4}, {9, 3}, {16, 4}, {32, 4}}},
      {"read_device_options", 138, 0, {}, Reply({"device_options"}), {{0, 0}, {16, 4}, {32, 4}}},
      {"read_max_number_device_sensors", 139, 0, {}, Reply({"max_sensors"}), {{0, 0}, {16, 4}, {32, 4}}},
      {"write_user_trim_upper", 143, 1, {index + "/i/x", p + "upper_lower_trim_units/i", p + "upper_trim_point_value"},
       Reply({index, p + "upper_lower_trim_units", p + "upper_trim_point_value"}), userTrimCodes},
      {"write_user_trim_lower", 144, 1, {index + "/i/x", p + "upper_lower_trim_units/i", p + "lower_trim_point_value"},
       Reply({index, p + "upper_lower_trim_units", p + "lower_trim_point_value"}), userTrimCodes},
      {"write_calibration_mode", 145, 2, {index + "/i/x", p + "calibration_mode"},
       Reply({index, p + "calibration_mode"}), {{0, 0}, {5, 6}, {7, 4}, {9, 3}, {12, 3}, {16, 4}, {32, 4}}},
      {"read_trim_units", 146, 0, {index + "/i/x"}, Reply({index, p + "upper_lower_trim_units"}),
       {{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}},
      {"write_tc_degradation_threshold", 147, 1, {index + "/i/x", p + "tc_degra_thresh"},
       Reply({index, p + "tc_degra_thresh"}), {{0, 0}, {5, 6}, {7, 4}, {9, 3}, {16, 4}, {32, 4}}},
      {"read_tc_degra_threshold_mode", 148, 0, {index + "/i/x"},
       Reply({index, p + "tc_degra_thresh", p + "tc_degra_mode", p + "tc_resistance"}),
       {{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}},
      {"read_special_sensor_coeff", 174, 0, {index + "/i/x"},
       Reply({index, p + "special_snsr_coeff_r0", p + "special_snsr_coeff_a", p + "special_snsr_coeff_b", p + "special_snsr_coeff_c"}), {{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}},
      {"write_special_sensor_coeff", 175, 1, {index + "/i/x", p + "special_snsr_coeff_r0", p + "special_snsr_coeff_a", p + "special_snsr_coeff_b", p + "special_snsr_coeff_c"},
       Reply({index, p + "special_snsr_coeff_r0", p + "special_snsr_coeff_a", p + "special_snsr_coeff_b", p + "special_snsr_coeff_c"}),
       {{0, 0}, {5, 6}, {7, 4}, {9, 3}, {10, 3}, {16, 4}, {32, 4}}},
      {"write_tc_degradation_mode", 149, 1, {index + "/i/x", p + "tc_degra_mode"}, Reply({index, p + "tc_degra_mode"}),
       {{0, 0}, {5, 6}, {7, 4}, {9, 3}, {10, 3}, {16, 4}, {32, 4}}},
  };
}

TEST(SensorConfigurationCommandsTest, TransactionZeroFollowsTheSelectedSensor) {
  for (int sensor : {0, 1}) {
    // A new model for each sensor keeps the error list checked after the rows limited to that
    // sensor.
    FakeModel m;
    SelectSensor(m, sensor);
    // The prefix is one above the selected number: sensor 0 is checked against the sensor_1_ rows,
    // sensor 1 against the sensor_2_ rows.
    for (const auto& row : Layouts("sensor_" + std::to_string(sensor + 1) + "_")) {
      SCOPED_TRACE(std::string(row.name) + " sensor " + std::to_string(sensor));
      const auto command = Compute(m, row.name);
      EXPECT_EQ(command->Number(), row.number);
      EXPECT_EQ(command->Operation(), row.operation);
      // A lower bound, because 140 has three transactions. A failing ASSERT leaves the test here,
      // before the item at position 1 is asked for.
      ASSERT_GE(command->Transactions()->Count(), 1);
      const auto transaction = Transaction(command, 1);
      EXPECT_EQ(transaction->Number(), 0);
      EXPECT_EQ(Texts(transaction->Request()), row.request);
      EXPECT_EQ(Texts(transaction->Reply()), row.reply);
      EXPECT_EQ(Codes(command), row.codes);
      EXPECT_EQ(transaction->ResponseCodes()->Count(), 0) << "codes belong to the command";
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m.gui->errors.empty()) << m.gui->errors.front();
  }
}

// Counts how often the index is read while a command is built. Each reference to a sensor variable
// costs one array lookup and one read of the sensor number; nothing is kept from one reference to
// the next.
TEST(SensorConfigurationCommandsTest, EveryReferenceReadsTheSensorNumberAfresh) {
  FakeModel m;
  SelectSensor(m, 1);
  // The counts are the sensor references of the layouts: 2 in the reply of 140, 2 in the request
  // and 2 in the reply of 141, 1 in the request and 5 in the reply of 142. The index item itself
  // and trim_unit_local add none.
  const std::pair<const char*, int> references[] = {
      {"read_static_data_configuration", 2}, {"write_static_data_configuration", 4}, {"read_static_data_trim", 6}};
  for (const auto& [name, count] : references) {
    SCOPED_TRACE(name);
    m.kernel->reads.clear();
    // Times without an action leaves the default behaviour in place, so the references still
    // resolve. The expectation is cleared at the end of each pass, which keeps one command's calls
    // out of the next count.
    EXPECT_CALL(*m.kernel, GetArray).Times(count);
    Compute(m, name);
    ::testing::Mock::VerifyAndClearExpectations(m.kernel.get());
    EXPECT_EQ(m.kernel->reads["sensor_number_variable_code"], count);
  }
}

TEST(SensorConfigurationCommandsTest, ReadConfigurationHasOneTransactionPerSensorWithConstantNumbers) {
  FakeModel m;
  // With sensor 1 selected, a transaction for constant 0 that wrongly followed the selection would
  // show sensor_2_ names and fail below.
  SelectSensor(m, 1);
  const auto command = Compute(m, "read_static_data_configuration");
  ASSERT_EQ(command->Transactions()->Count(), 3);
  for (std::int16_t sensor : {0, 1}) {
    SCOPED_TRACE(sensor);
    // Position 1 is transaction 0, so sensor 0 is at position 2 with number 1, and sensor 1 at
    // position 3 with number 2.
    const auto transaction = Transaction(command, sensor + 2);
    EXPECT_EQ(transaction->Number(), sensor + 1);
    const std::string p = "sensor_" + std::to_string(sensor + 1) + "_";
    const std::string constant = "#" + std::to_string(sensor);
    EXPECT_EQ(Texts(transaction->Request()), std::vector<std::string>{constant});
    EXPECT_EQ(Texts(transaction->Reply()), Reply({constant, p + "type", p + "connection"}));
    // A constant is a 16-bit integer with nothing else set.
    for (const auto& item : {transaction->Request()->Item(1), transaction->Reply()->Item(3)}) {
      // Kind 0 marks the constant; a variable item has kind 1 even when its reference did not
      // resolve.
      EXPECT_EQ(item->Kind(), 0);
      EXPECT_EQ(item->Value().TypeName(), "Integer");
      EXPECT_EQ(item->Value().ToLong(), sensor);
      EXPECT_FALSE(item->Definition());
      EXPECT_EQ(item->Mask(), 0);
      EXPECT_FALSE(item->IsInfo());
      EXPECT_FALSE(item->IsIndex());
    }
  }
  // The directly named transactions do not follow the sensor number.
  EXPECT_EQ(Texts(Transaction(command, 1)->Reply()),
            Reply({"sensor_number_variable_code", "sensor_2_type", "sensor_2_connection"}));
  EXPECT_EQ(m.kernel->reads["sensor_number_variable_code"], 2) << "only transaction 0 reads the index";
}

TEST(SensorConfigurationCommandsTest, ReadConfigurationComputedAgainHasThreeTransactionsAndFreshCodes) {
  FakeModel m;
  SelectSensor(m, 0);
  auto command = Compute(m, "read_static_data_configuration");
  // Holding on to the first list lets the later comparison tell a new list from the old one
  // emptied and filled again.
  const auto firstCodes = command->ResponseCodes();
  ASSERT_EQ(firstCodes->Count(), 5);

  // Changing the selection between the runs shows that transaction 0 is resolved anew and not
  // carried over.
  SelectSensor(m, 1);
  const auto same = command;
  command = Compute(m, "read_static_data_configuration", command);
  EXPECT_EQ(command, same) << "both halves fill and return the object handed in";
  ASSERT_EQ(command->Transactions()->Count(), 3);
  // Numbers 0, 1, 2 at positions 1, 2, 3 rule out transactions left over from the first run.
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(Transaction(command, i)->Number(), i - 1);
  // Element 3 is the type: two leading reply items, then the index, then the type.
  EXPECT_EQ(Texts(Transaction(command, 1)->Reply())[3], "sensor_2_type");
  EXPECT_NE(command->ResponseCodes(), firstCodes) << "a new list on every run";
  EXPECT_EQ(Codes(command), (CodeList{{0, 0}, {5, 6}, {9, 3}, {16, 4}, {32, 4}}));
}

TEST(SensorConfigurationCommandsTest, AFailureInTheFirstHalfLeavesTheResponseCodesAlone) {
  FakeModel m;
  SelectSensor(m, 0);
  auto command = Compute(m, "read_static_data_configuration");
  const auto codes = command->ResponseCodes();
  // Replaces the default for all later lookups, so it has to come after the first Compute, which
  // needs working arrays to give a complete command.
  ON_CALL(*m.kernel, GetArray).WillByDefault([](const DDDefinitionPtr&) -> DDArrayPtr {
    throw ComError(E_FAIL, "kernel", "no array");
  });
  // Overwrites the number so that finding 140 afterwards proves the failing run set it before it
  // reached a reference.
  command->SetNumber(0);
  EXPECT_THROW(Compute(m, "read_static_data_configuration", command), ComError);
  EXPECT_EQ(command->Number(), 140) << "what was set before the failure stays";
  EXPECT_EQ(command->Operation(), 0);
  EXPECT_EQ(command->ResponseCodes(), codes) << "the second half never ran";
}

TEST(SensorConfigurationCommandsTest, ResponseCodeTextsAreStoredAsWritten) {
  FakeModel m;
  // No sensor is selected, since the codes and their texts are stored whether or not the
  // references resolve.
  const auto read = Compute(m, "read_static_data_configuration");
  const auto write = Compute(m, "write_static_data_configuration");
  const auto trim = Compute(m, "read_static_data_trim");
  for (const auto& command : {read, write, trim}) {
    EXPECT_EQ(Description(command, 0), ResponseCodeText::kNoSpecificError);
    // This text starts with a language tag, while the others begin with bare English; the tag is
    // stored and not stripped.
    EXPECT_EQ(Description(command, 9), "|en|Invalid Sensor Number");
    EXPECT_EQ(Description(command, 16), ResponseCodeText::kAccessRestricted);
    EXPECT_EQ(Description(command, 32), "Busy");
  }
  EXPECT_EQ(Description(read, 5),
            "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang"
            "|kt|tadasiku tuusinnsaremasenndesita");
  EXPECT_EQ(Description(write, 7), ResponseCodeText::kInWriteProtectMode);
  EXPECT_EQ(Description(write, 8),
            "Unit, 4 & 20 mA set to new sensor limits|fr|Unité + 4 & 20 mA réglés aux lim pour nouveau capteur"
            "|de|Einh.,4 & 20 mA auf neue Meßb.grenz.ges."
            "|kt|tanni, 4 & 20 .b.mA.e.wo atarasiisennsa-rimiltutoni hennkousimasita");
  EXPECT_EQ(Description(write, 11),
            "Cannot change sensor to 'Not Used' when it set to PV, or PV is set to First Good, Average or "
            "Differential temperatures. You also need to ensure Hot Backup and Sensor Drift are disabled.");
  EXPECT_EQ(Description(write, 12),
            "Invalid sensor connection code|fr|Mauvais code connexion capteur|de|Ungült.Code:Sensor-Anschluß"
            "|kt|mukouna sennsa- setuzoku ko-dodesu");
  // Code 12 has a different text here than in 141, so texts belong to a command and can't be
  // looked up by code alone.
  EXPECT_EQ(Description(trim, 12),
            "Invalid trim point unit code|fr|Mauvais code unité de point d'ajustage|de|Ungült.Code:Einh.Abgleichpkt"
            "|kt|mukouna torimu poinnto tanniko-dodesu");
}

TEST(SensorConfigurationCommandsTest, AnUnknownSensorNumberReportsEveryReferenceTwiceInBuildingOrder) {
  struct Case {
    const char* name;
    int column;
    // Within a request or reply the last item is built first, and the request comes before the
    // reply. For 141 that gives 195, 194 for the request and then 202, 201 for the reply.
    std::vector<int> lines;  // in building order
    std::vector<std::string> request;
    std::vector<std::string> reply;
    int codes;
  };
  const std::string index = "sensor_number_variable_code";
  const std::vector<Case> cases = {
      {"read_static_data_configuration", 59, {139, 138}, {index + "/i/x"}, Reply({index, "-", "-"}), 5},
      {"write_static_data_configuration", 58, {195, 194, 202, 201}, {index + "/i/x", "-", "-"},
       Reply({index, "-", "-"}), 9},
      {"read_static_data_trim", 58, {229, 240, 239, 238, 237, 236}, {index + "/i/x", "-"},
       Reply({index, "trim_unit_local", "-", "-", "-", "-", "-"}), 6},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    FakeModel m;
    SelectSensor(m, 2);
    const auto command = Compute(m, row.name);
    std::vector<std::string> expected;
    // Inserts two copies per line: 140 expects 139, 139, 138, 138. Both the test of the array
    // element and the test of its member report.
    for (int line : row.lines) expected.insert(expected.end(), 2, Nothing(line, row.column));
    EXPECT_EQ(m.gui->errors, expected);
    // An unresolved reference keeps its place as "-", so the number of items and the positions
    // after it do not shift.
    EXPECT_EQ(Texts(Transaction(command, 1)->Request()), row.request);
    EXPECT_EQ(Texts(Transaction(command, 1)->Reply()), row.reply);
    EXPECT_EQ(command->ResponseCodes()->Count(), row.codes) << "the command is completed";
  }
}

TEST(SensorConfigurationCommandsTest, AnUnknownSensorNumberLeavesTheFixedTransactionsWhole) {
  FakeModel m;
  SelectSensor(m, 7);
  const auto command = Compute(m, "read_static_data_configuration");
  ASSERT_EQ(command->Transactions()->Count(), 3);
  EXPECT_EQ(Texts(Transaction(command, 2)->Reply()), Reply({"#0", "sensor_1_type", "sensor_1_connection"}));
  EXPECT_EQ(Texts(Transaction(command, 3)->Reply()), Reply({"#1", "sensor_2_type", "sensor_2_connection"}));
  // Two references in transaction 0, reported twice each; the two transactions with constant
  // numbers add nothing.
  EXPECT_EQ(m.gui->errors.size(), 4u);
  EXPECT_EQ(command->ResponseCodes()->Count(), 5);
}

TEST(SensorConfigurationCommandsTest, AMissingMemberAndAMemberOfAnotherKindReportOnce) {
  FakeModel m;
  SelectSensor(m, 0);
  // Sensor 1's collection without SENSOR_CONN and with a method as its SENSOR_TYPE.
  m.kernel->collections["sensor_1_variables"] =
      MakeCollection("sensor_1_variables", {{"SENSOR_TYPE", "METHOD_show_sensor_type_conn", 4},
                                            {"TRIM_UNITS", "sensor_1_upper_lower_trim_units", 0}});
  const auto command = Compute(m, "write_static_data_configuration");
  // The collection itself is found here, so just the member's test fails and each reference
  // reports once. Connection, at 195 and 202, is absent; type, at 194 and 201, exists but is a
  // method.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{Nothing(195, 58),
                                                     Report(194, 58, "reference must evaluate to variable"),
                                                     Nothing(202, 58),
                                                     Report(201, 58, "reference must evaluate to variable")}));
  EXPECT_EQ(Texts(Transaction(command, 1)->Request()),
            (std::vector<std::string>{"sensor_number_variable_code/i/x", "-", "-"}));
  const auto reply = Transaction(command, 1)->Reply();
  EXPECT_EQ(reply->Item(4)->Kind(), 1) << "an unresolved reference is still a variable item";
  EXPECT_FALSE(reply->Item(4)->Definition());

  // The list grows across computes on one model, so it is emptied before the next command is
  // checked.
  m.gui->errors.clear();
  const auto trim = Compute(m, "read_static_data_trim");
  EXPECT_EQ(Texts(Transaction(trim, 1)->Request()),
            (std::vector<std::string>{"sensor_number_variable_code/i/x", "sensor_1_upper_lower_trim_units"}));
  // TRIM_UNITS is in the replaced collection, so the request resolves without a report; the five
  // other members the reply needs are absent and give one report each.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{Nothing(240, 58), Nothing(239, 58), Nothing(238, 58),
                                                     Nothing(237, 58), Nothing(236, 58)}));
}

}  // namespace
}  // namespace qv
