// Communication statistics and the burst configuration commands 103-105: layouts that follow the
// burst message number through both arrays, the constant of command 105, reports in building
// order for a message the device does not have, and the response codes in their own order.

#include <gtest/gtest.h>

#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

// The literal is raw, so each doubled backslash stays two characters; the reports are compared as
// whole strings and must carry the path in exactly this form.
const std::string kMain =
    R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)";

struct MessageNames {
  std::string mode, command, period, maxPeriod, triggerMode, classification, units, level;
  std::vector<std::string> slots;
};

// Gives the item names a layout should show for one burst message. Message 0 uses names without a
// number suffix except for its mode variable, while other messages append their number, so
// Message(2).period is compat_update_per_int_2.
MessageNames Message(int number) {
  if (number == 0) {
    MessageNames names{"compat_burst_mode_0", "burst_command_number", "update_period_int", "max_update_period_int",
                       "burst_message_trigger_mode", "burst_trigger_classification", "burst_trigger_units",
                       "trigger_level", {}};
    // The slots of message 0 count from 1 to 8, whereas those of the other messages count from 0
    // to 7.
    for (int i = 1; i <= 8; ++i) names.slots.push_back("burst_variable_code_" + std::to_string(i));
    return names;
  }
  const std::string n = std::to_string(number);
  MessageNames names{"compat_burst_mode_" + n,        "compat_burst_cmd_" + n,        "compat_update_per_int_" + n,
                     "compat_max_update_per_int_" + n, "compat_burst_trig_mode_" + n,  "compat_burst_trig_class_" + n,
                     "compat_burst_trig_units_" + n,  "compat_burst_trig_level_" + n, {}};
  // The slot number comes before the message number: slot 7 of message 1 is compat_burst_vars_7_1.
  for (int i = 0; i < 8; ++i) names.slots.push_back("compat_burst_vars_" + std::to_string(i) + "_" + n);
  return names;
}

// Each message number gets a fresh model, so the layouts and the error list of one pass cannot
// affect the next.
TEST(BurstConfigurationCommandsTest, LayoutsFollowTheBurstMessageNumber) {
  const std::pair<int, int> ok{0, 0}, few{5, 3}, specific{6, 6}, wp{7, 4}, burst{9, 6}, access{16, 4}, busy{32, 4};
  const std::pair<int, int> d33{33, 4}, d34{34, 4}, d35{35, 4}, d36{36, 4};
  for (const int number : {0, 1, 2}) {
    SCOPED_TRACE(number);
    FakeModel m;
    m.kernel->values["burst_message_number"] = Variant(std::uint8_t(number));
    const MessageNames names = Message(number);
    // Expected data items of the command 105 reply, in order: the mode, the constant, eight slots,
    // then nine further items, 19 in all. "#31" is a constant and stays the same for every message
    // number.
    std::vector<std::string> configuration = {names.mode, "#31"};
    configuration.insert(configuration.end(), names.slots.begin(), names.slots.end());
    for (const auto& item : {std::string("burst_message_number/i/x"), std::string("total_number_burst_messages"),
                             names.command, names.period, names.maxPeriod, names.triggerMode, names.classification,
                             names.units, names.level})
      configuration.push_back(item);
    const std::vector<std::string> period = {"burst_message_number/i/x", names.period, names.maxPeriod};
    const std::vector<std::string> trigger = {"burst_message_number/i/x", names.triggerMode, names.classification,
                                              names.units, names.level};
    // Command 107 carries the message number after the slots, unlike commands 103 and 104, which
    // carry it first; hence a separate list.
    std::vector<std::string> slots = names.slots;
    slots.push_back("burst_message_number/i/x");
    // Each row gives name, number, operation, request, reply and response codes. The codes are
    // listed in the order each command declares them, not by number: command 107 begins with 16
    // and command 105 with 64.
    ExpectLayouts(m, {{"write_burst_device_variables", 107, 1, slots, Reply(slots),
                       {access, ok, {2, 3}, few, specific, wp, {8, 2}, {9, 3}}},
                      {"write_burst_command_number", 108, 1, {names.command, "burst_message_number/i/x"},
                       Reply({names.command, "burst_message_number/i/x"}),
                       {ok, {2, 3}, few, specific, wp, {8, 2}, {9, 3}}},
                      {"burst_mode_control", 109, 1, {names.mode, "burst_message_number/i/x"},
                       Reply({names.mode, "burst_message_number/i/x"}),
                       {ok, {2, 3}, few, specific, wp, {8, 2}, {9, 4}, access, busy, d33, d34, d35, d36}},
                      {"read_device_communication_statistics", 95, 0, {}, Reply({"STX_count", "ACK_count", "BACK_count"}),
                       {ok, specific}},
                      {"write_burst_period", 103, 1, period, Reply(period),
                       {ok, few, specific, wp, {8, 2}, burst, access, busy, d33, d34, d35, d36}},
                      {"write_burst_trigger", 104, 1, trigger, Reply(trigger),
                       {ok, {2, 3}, {3, 3}, {4, 3}, few, specific, wp, burst, {11, 3}, {12, 3}, {13, 3}, access, busy,
                        d33, d34, d35, d36}},
                      {"read_burst_mode_configuration", 105, 0, {"burst_message_number/i/x"}, Reply(configuration),
                       {{64, 4}, ok, specific, burst, busy}}});
    // Messages 0 to 2 exist, so all references resolve and nothing may be reported.
    EXPECT_TRUE(m.gui->errors.empty());
  }
}

TEST(BurstConfigurationCommandsTest, AMessageTheDeviceDoesNotHaveIsReportedAtEveryReference) {
  FakeModel m;
  m.kernel->values["burst_message_number"] = Variant(std::uint8_t{3});
  Compute(m, "write_burst_period");
  std::vector<std::string> expected;
  // Period and maximum period are references in both the request and the reply, which makes four
  // references with two reports each, eight in all. Within each list the later item reports first,
  // so 831 comes before 830.
  for (const int line : {831, 830, 838, 837})
    for (int twice = 0; twice < 2; ++twice)
      expected.push_back(kMain + ": " + std::to_string(line) + ", 65: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors, expected);

  m.gui->errors.clear();
  const auto command = Compute(m, "read_burst_mode_configuration");
  // The reply holds 16 references (the mode, eight slots and seven single variables), each
  // reported twice. Items report from last to first: the seven variables after the slots fill
  // positions 0 to 13, the slots 14 to 29 and the mode 30 and 31.
  ASSERT_EQ(m.gui->errors.size(), 32u);
  EXPECT_EQ(m.gui->errors[0], kMain + ": 904, 65: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[14], kMain + ": 895, 60: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[31], kMain + ": 886, 65: reference evaluates to Nothing");
  const auto reply = Texts(command->Transactions()->Item(1)->Reply());
  // An unresolved reference keeps its place as "-", so the length is that of a resolved reply: two
  // leading items plus the 19 of the configuration. Constants and directly named variables keep
  // their usual positions, 3 for "#31" and 12 for the message number.
  ASSERT_EQ(reply.size(), 21u);
  EXPECT_EQ(reply[3], "#31");
  EXPECT_EQ(reply[12], "burst_message_number/i/x");
  EXPECT_EQ(reply[13], "total_number_burst_messages");
  EXPECT_EQ(reply[20], "-");
  EXPECT_EQ(command->ResponseCodes()->Count(), 5);

  m.gui->errors.clear();
  Compute(m, "write_burst_device_variables");
  // Eight slots in the request and eight in the reply report twice each, so position 16 is the
  // first report of the second list.
  ASSERT_EQ(m.gui->errors.size(), 32u);
  EXPECT_EQ(m.gui->errors[0], kMain + ": 933, 63: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[16], kMain + ": 947, 63: reference evaluates to Nothing");
  m.gui->errors.clear();
  Compute(m, "burst_mode_control");
  // The mode is the single reference in each list, which leaves two reports for the request and
  // two for the reply.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kMain + ": 984, 65: reference evaluates to Nothing",
                                                     kMain + ": 984, 65: reference evaluates to Nothing",
                                                     kMain + ": 990, 65: reference evaluates to Nothing",
                                                     kMain + ": 990, 65: reference evaluates to Nothing"}));
}

}  // namespace
}  // namespace qv
