// The common-practice service, PV configuration and device-variable write commands: layouts in
// message order with their qualifiers and masks, references following the PV or the selected
// device variable, reports in building order, and every response code against the catalogue of
// texts and types the common-practice commands share.

#include <gtest/gtest.h>

#include <map>

#include "devicemodel/commands/ResponseCodeTexts.h"
#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;
using Codes_ = std::vector<std::pair<int, int>>;

// Computes the common-practice write and action commands by name and compares them, as text, with
// tables of expected layouts. Kernel values for the two variable codes decide which sensor's
// variables the references yield, so they are set before each computation. Codes without a
// matching element show which reports are made and in which order, and that the layout survives
// them. The last test goes through a wider list of commands and holds their response codes against
// one catalogue of texts and types. Errors pile up in the fake gui until a test clears them.
const std::string kCommon = R"(00\\03\\0902\\Common9.ddl)";

TEST(CommonPracticeWriteCommandsTest, LayoutsAndResponseCodes) {
  // Each pair is a response code's value and type. The type belongs to the command as much as to
  // the value: 9 appears below with types 3, 4 and 5, so such pairs are written out in the rows
  // instead of named here.
  const std::pair<int, int> ok{0, 0}, sel{2, 3}, high{3, 3}, low{4, 3}, few{5, 3}, specific{6, 6}, wp{7, 4},
      nearest{8, 1}, access{16, 4}, busy{32, 4}, d33{33, 4}, d34{34, 4}, d35{35, 4}, d36{36, 4};
  // Both trim commands, 45 and 46, are expected to give this same list; a change to one of them
  // alone needs a list of its own.
  const Codes_ trim = {ok, high, low, few, specific, wp, {9, 4}, {11, 4}, access, busy};
  // A row holds name, number, operation, request, reply and codes. In this table operation 0 goes
  // with the read command, 1 with the write_ commands and 2 with those that trigger an action.
  // Reply() puts response_code and device_status in front, so Reply({}) still expects two items.
  const std::vector<CommandLayout> table = {
      {"enter_exit_fixed_pv_current_mode", 40, 2, {"loopCurrent"}, Reply({"loopCurrent"}),
       {ok, high, low, few, specific, wp, {11, 4}, access, busy}},
      {"perform_self_test", 41, 2, {}, Reply({}), {ok, specific, access, busy}},
      {"perform_device_reset", 42, 2, {}, Reply({}), {ok, specific, access, busy}},
      {"trim_pv_current_dac_zero", 45, 2, {"loopCurrent"}, Reply({"loopCurrent"}), trim},
      {"trim_pv_current_dac_gain", 46, 2, {"loopCurrent"}, Reply({"loopCurrent"}), trim},
      {"write_number_of_response_preambles", 59, 1, {"response_preambles"}, Reply({"response_preambles"}),
       {ok, high, low, few, specific, wp, nearest, access, busy}},
      {"lock_device", 71, 2, {"lock_device_code"}, Reply({"lock_device_code"}),
       {ok, few, specific, {10, 3}, {11, 4}, access, busy, d33, d34, d35, d36}},
      {"squawk", 72, 2, {}, Reply({}), {ok, specific, {9, 4}, access, busy}},
      {"read_lock_device_state", 76, 0, {}, Reply({"lock_device_status_code"}), {ok, specific, access, busy}},
      {"write_pv_damping_value", 34, 1, {"sensor1_damping_value"}, Reply({"sensor1_damping_value"}),
       {ok, high, low, few, specific, wp, nearest, access, busy}},
      {"write_pv_range_values", 35, 1, {"sensor1_digital_units/i", "upperRange_value", "lowerRange_value"},
       Reply({"sensor1_digital_units/i", "upperRange_value", "lowerRange_value"}),
       {ok, sel, few, specific, wp, nearest, {9, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 1}, access, {18, 3},
        {29, 3}, busy}},
      {"set_pv_upper_range_value", 36, 2, {}, Reply({}),
       {ok, specific, wp, nearest, {9, 5}, {10, 5}, {14, 1}, access, {29, 3}, busy}},
      {"set_pv_lower_range_value", 37, 2, {}, Reply({}),
       {ok, specific, wp, {9, 5}, {10, 5}, {14, 1}, access, {29, 3}, busy}},
      {"write_pv_units", 44, 1, {"sensor1_digital_units"}, Reply({"sensor1_digital_units"}),
       {ok, sel, few, specific, wp, access, busy}},
      {"write_pv_sensor_serial_number", 49, 1, {"sensor1_serial_number"}, Reply({"sensor1_serial_number"}),
       {ok, few, specific, wp, access, busy}},
      {"write_device_variable_assignments", 51, 1,
       {"primary_variable_code", "secondary_variable_code", "tertiary_variable_code", "quaternary_variable_code"},
       Reply({"primary_variable_code", "secondary_variable_code", "tertiary_variable_code",
              "quaternary_variable_code"}),
       {ok, sel, few, specific, wp, access, busy}},
      {"write_device_variable_units", 53, 1, {"device_variable_code/i/x", "sensor2_digital_units"},
       Reply({"device_variable_code/i/x", "sensor2_digital_units"}),
       {ok, few, specific, wp, {11, 3}, {12, 3}, access, busy}},
      {"write_device_variable_damping_value", 55, 1, {"device_variable_code/i/x", "sensor2_damping_value"},
       Reply({"device_variable_code/i/x", "sensor2_damping_value"}),
       {ok, {2, 3}, high, low, few, specific, wp, nearest, access, busy}},
      {"write_device_variable_sensor_serial_number", 56, 1, {"device_variable_code/i/x", "sensor2_serial_number"},
       Reply({"device_variable_code/i/x", "sensor2_serial_number"}), {ok, sel, few, specific, wp, access, busy}},
  };
  FakeModel m;
  // The two codes differ, so a reference that follows the wrong one is noticed: PV rows must name
  // sensor1 variables (code 2) and device-variable rows sensor2 variables (code 3).
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{2});
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{3});
  // The rows share one model but get a new command each. A failed ASSERT inside the helper leaves
  // only the helper, so later rows go unchecked while this test carries on.
  ExpectLayouts(m, table);
  // Checked once for the whole table: a single unresolved reference in any computed row would
  // leave an entry here.
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(CommonPracticeWriteCommandsTest, PvMembersFollowThePrimaryVariableCode) {
  FakeModel m;
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{2});
  auto command = Compute(m, "write_pv_damping_value");
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()), (std::vector<std::string>{"sensor1_damping_value"}));
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{3});
  // Hands the command back in, so this is a recompute of the same object. The request must change
  // from sensor1_damping_value to sensor2_damping_value, with no second transaction beside the old
  // one.
  command = Compute(m, "write_pv_damping_value", command);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()), (std::vector<std::string>{"sensor2_damping_value"}));
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()), Reply({"sensor2_damping_value"}));
  // Nine is the length of this command's row in the layout table; codes added again on the second
  // run would make it 18.
  EXPECT_EQ(command->ResponseCodes()->Count(), 9);
}

TEST(CommonPracticeWriteCommandsTest, UnknownCodesAreReportedAtEachItemsPosition) {
  FakeModel m;
  // No element answers to 77, so each item that goes through the primary variable code fails to
  // resolve.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{77});
  auto command = Compute(m, "write_pv_units");
  // The command has one data item in the request and one in the reply. Each is reported twice at
  // its own position, the request's (2508) before the reply's (2512).
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kCommon + ":2508, 52: reference evaluates to Nothing",
                                                     kCommon + ":2508, 52: reference evaluates to Nothing",
                                                     kCommon + ":2512, 82: reference evaluates to Nothing",
                                                     kCommon + ":2512, 82: reference evaluates to Nothing"}));
  // The "-" stands for an item that is still there without a definition, so the message keeps its
  // length and order.
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()), (std::vector<std::string>{"-"}));
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()), Reply({"-"}));
  // The full seven codes of the layout table: response codes are filled in even when the
  // references fail.
  EXPECT_EQ(command->ResponseCodes()->Count(), 7);

  // The fake gui keeps adding to its list; without this the next count would be 8 instead of 4.
  m.gui->errors.clear();
  Compute(m, "write_pv_range_values");
  // Only the units item goes through the PV code. The two range variables resolve regardless,
  // which leaves one failing item in the request and one in the reply, each reported twice.
  ASSERT_EQ(m.gui->errors.size(), 4u);
  // The line number is padded to four places, hence the blank after the colon before 241. Index 0
  // is the request's first report and index 3 the reply's last.
  EXPECT_EQ(m.gui->errors[0], kCommon + ": 241, 52: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[3], kCommon + ": 246, 52: reference evaluates to Nothing");

  m.gui->errors.clear();
  // The primary variable code is still 77, but this command depends on device_variable_code alone,
  // so only the new value matters for the reports below.
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{9});
  command = Compute(m, "write_device_variable_units");
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{kCommon + ":2684, 51: reference evaluates to Nothing",
                                                     kCommon + ":2684, 51: reference evaluates to Nothing",
                                                     kCommon + ":2689, 51: reference evaluates to Nothing",
                                                     kCommon + ":2689, 51: reference evaluates to Nothing"}));
  // The selecting variable itself resolves and keeps its INFO and INDEX marks; only the item
  // looked up through its value is lost.
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()), (std::vector<std::string>{"device_variable_code/i/x", "-"}));
  EXPECT_EQ(command->ResponseCodes()->Count(), 8);
}

TEST(CommonPracticeWriteCommandsTest, WriteDeviceVariableSharesTheStatusByteThroughMasks) {
  FakeModel m;
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{2});
  const auto command = Compute(m, "write_device_variable");
  EXPECT_EQ(command->Number(), 79);
  EXPECT_EQ(command->Operation(), 1);
  // The number after "&" is the mask in decimal. 192, 48 and 15 do not overlap and add up to 255,
  // so the last three items divide one byte: 211 splits into 192 for data quality, 16 for limit
  // status and 3 for family status.
  const std::vector<std::string> items = {"device_variable_code/i/x", "write_device_variable_code",
                                          "sensor1_digital_units",    "sensor1_digital_value",
                                          "sensor1_data_quality&192", "sensor1_limit_status&48",
                                          "sensor1_family_status&15"};
  // Request and reply are compared with the same list, the reply having only the two status items
  // in front.
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()), items);
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Reply()), Reply(items));
  EXPECT_EQ(Codes(command), (Codes_{{0, 0}, {2, 3}, {5, 3}, {6, 6}, {7, 4}, {10, 3}, {16, 4}, {17, 3}, {18, 3},
                                    {19, 3}, {32, 4}, {33, 4}, {34, 4}, {35, 4}, {36, 4}}));
  EXPECT_TRUE(m.gui->errors.empty());

  // An unknown code: every reference reports twice, request from its last item back, then reply.
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{200});
  const auto failed = Compute(m, "write_device_variable");
  // Six of the seven items depend on the code. Six items, two reports each, in both request and
  // reply make 24.
  ASSERT_EQ(m.gui->errors.size(), 24u);
  EXPECT_EQ(m.gui->errors[0], kCommon + ":2815, 51: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[11], kCommon + ":2810, 51: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[12], kCommon + ":2827, 51: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors[23], kCommon + ":2822, 51: reference evaluates to Nothing");
  // Masks stay on items without a definition, so they come from the command's layout and not from
  // the variable that was looked up.
  EXPECT_EQ(Texts(failed->Transactions()->Item(1)->Request()),
            (std::vector<std::string>{"device_variable_code/i/x", "-", "-", "-", "-&192", "-&48", "-&15"}));
  EXPECT_EQ(failed->ResponseCodes()->Count(), 15);
}

// Every description of a common-practice command is a whole catalogue entry with the entry's
// type; the same English text never has two translations or two types.
TEST(CommonPracticeWriteCommandsTest, ResponseCodesAreCatalogueEntriesWithTheirTypes) {
  using namespace ResponseCodeText;
  // Keyed by the English part, with the whole text and its type as the value. A repeated key would
  // be dropped silently by the map, so one English text can have just one entry.
  const std::map<std::string, std::pair<const char*, int>> catalogue = {
      {"No specific error", {kNoSpecificError, 0}},
      {"Invalid selection", {kInvalidSelection, 3}},
      {"Value was too high", {kValueTooHigh, 3}},
      {"Value was too low", {kValueTooLow, 3}},
      {"Too few data bytes received", {kTooFewDataBytes, 3}},
      {"Field device specific error", {kFieldDeviceSpecificError, 6}},
      {"In write protect mode", {kInWriteProtectMode, 4}},
      {"Set to nearest possible value", {kSetToNearestValue, 1}},
      {"Update fail", {kUpdateFail, 2}},
      {"Lower range value too high", {kLowerRangeTooHigh, 3}},
      {"Not in fixed current mode", {kNotInFixedCurrentMode, 4}},
      {"Applied process too high", {kAppliedProcessTooHigh, 5}},
      {"Lower range value too low", {kLowerRangeTooLow, 3}},
      {"Applied process too low", {kAppliedProcessTooLow, 5}},
      {"Invalid field device variable code", {kInvalidDeviceVariableCode, 3}},
      {"Upper range value too high", {kUpperRangeTooHigh, 3}},
      {"In multidrop mode", {kInMultidropMode, 4}},
      {"Invalid unit", {kInvalidUnit, 3}},
      {"Upper range value too low", {kUpperRangeTooLow, 3}},
      {"Lower range value and upper range value out of limits", {kRangeValuesOutOfLimits, 3}},
      {"New lower range value pushed upper range value over upper sensor limit", {kUpperRangePushedOverLimit, 1}},
      {"Span too small", {kSpanTooSmall, 1}},
      {"Access restricted", {kAccessRestricted, 4}},
      {"Calculated Outputs not available in single sensor mode", {kCalculatedOutputsSingleSensor, 3}},
      {"Update time adjusted", {kUpdateTimeAdjusted, 2}},
      {"Unable to squawk", {kUnableToSquawk, 4}},
      {"Invalid burst message", {kInvalidBurstMessage, 6}},
      {"Invalid lock code", {kInvalidLockCode, 3}},
      {"Invalid write device variable code", {kInvalidWriteDeviceVariableCode, 3}},
      {"Invalid device variable classification", {kInvalidClassification, 3}},
      {"Cannot lock device", {kCannotLockDevice, 4}},
      {"Excess correction attempted", {kExcessCorrection, 6}},
      {"Invalid burst trigger mode selection code", {kInvalidBurstTriggerMode, 3}},
      {"Computational error, values unchanged", {kComputationalError, 6}},
      {"Device variable not allowed", {kDeviceVariableNotAllowed, 3}},
      {"Invalid span", {kInvalidSpan, 3}},
      {"Busy", {kBusy, 4}},
      {"Delayed response initiated", {kDelayedResponseInitiated, 4}},
      {"Delayed response running", {kDelayedResponseRunning, 4}},
      {"Delayed response dead", {kDelayedResponseDead, 4}},
      {"Delayed response conflict", {kDelayedResponseConflict, 4}},
      {"Command not implemented", {kCommandNotImplemented, 4}},
      // The device's own burst command texts.
      {"Burst condition conflict", {kBurstConditionConflict, 2}},
      {"Update period increased", {kUpdatePeriodIncreased, 2}},
      {"Insufficient bandwidth", {kInsufficientBandwidth, 4}},
  };
  // Catches a row lost to a duplicate key. The number has to be raised together with each text
  // added to the catalogue.
  ASSERT_EQ(catalogue.size(), 45u);
  for (const auto& [english, entry] : catalogue) {
    const std::string text = entry.first;
    // For an entry without translations find gives npos, and substr then returns the whole text,
    // so the same line covers both forms.
    EXPECT_EQ(text.substr(0, text.find('|')), english);
    // Where a French part exists, the order must be French, German, then kt. A missing "|de|"
    // gives npos, the largest position, and so fails the second comparison.
    const auto tags = text.find("|fr|");
    if (tags != std::string::npos) {
      EXPECT_LT(tags, text.find("|de|")) << english;
      EXPECT_LT(text.find("|de|"), text.find("|kt|")) << english;
    }
  }
  FakeModel m;
  // Both codes select sensor1, so the references have an element to find. This test looks at
  // response codes only and does not compare items or error reports.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{2});
  m.kernel->values["device_variable_code"] = Variant(std::uint8_t{2});
  for (const char* name :
       {"read_device_variables", "write_pv_damping_value", "write_pv_range_values", "set_pv_upper_range_value",
        "set_pv_lower_range_value", "enter_exit_fixed_pv_current_mode", "perform_self_test", "perform_device_reset",
        "write_pv_units", "trim_pv_current_dac_zero", "trim_pv_current_dac_gain", "write_pv_sensor_serial_number",
        "read_device_variable_assignments", "write_device_variable_assignments", "write_device_variable_units",
        "read_device_variable_information", "write_device_variable_damping_value",
        "write_device_variable_sensor_serial_number", "write_number_of_response_preambles", "lock_device", "squawk",
        "read_lock_device_state", "write_device_variable", "read_device_variable_trim_point",
        "read_device_variable_trim_guidelines", "write_device_variable_trim_point", "reset_device_variable_trim",
        "read_device_communication_statistics", "write_burst_period", "write_burst_trigger",
        "read_burst_mode_configuration", "write_burst_command_number", "burst_mode_control",
        "read_all_dynamic_variables"}) {
    SCOPED_TRACE(name);
    const auto command = Compute(m, name);
    for (std::int32_t i = 1; i <= command->ResponseCodes()->Count(); ++i) {
      const auto code = command->ResponseCodes()->Item(i);
      const std::string description = code->Description();
      // The part before the first "|" is the key, so "Busy|fr|..." is looked up as "Busy".
      const auto found = catalogue.find(description.substr(0, description.find('|')));
      // Has to be an ASSERT: the lines below dereference the iterator, which is not allowed for
      // end().
      ASSERT_NE(found, catalogue.end()) << description;
      // Compares the whole text, so a changed translation fails even when the English part still
      // matches.
      EXPECT_EQ(description, found->second.first);
      // The burst commands 107-109 follow their own table: "Invalid burst message" is a data-entry
      // or mode error there.
      if (command->Number() < 107 || command->Number() > 109) {
        EXPECT_EQ(code->Type(), found->second.second) << description;
      }
      // The comparison is strict, so a repeated value fails as well as a wrong order. The exempt
      // commands here are 105 and 107, not the 107 to 109 range of the type check.
      if (i > 1 && command->Number() != 105 && command->Number() != 107) {
        EXPECT_LT(command->ResponseCodes()->Item(i - 1)->Value(), code->Value()) << "ascending";
      }
    }
  }
}

}  // namespace
}  // namespace qv
