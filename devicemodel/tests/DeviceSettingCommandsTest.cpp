// The device commands of whole-device settings (150-153, 155, 160, 161, 176-181, 186-189, 196,
// 198): layouts and response codes with their texts.

#include <gtest/gtest.h>

#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

// Computes the whole-device setting commands in two tables on one model and compares number,
// operation, items and response codes row by row. The first table must come through without error
// reports and without reading a kernel value, which is checked before the second one runs. Some
// descriptions are then looked up by value, because the tables compare only values and types.
TEST(DeviceSettingCommandsTest, LayoutsAndResponseCodes) {
  const std::pair<int, int> ok{0, 0}, few{5, 6}, wp{7, 4}, access{16, 4}, busy{32, 4};
  // Shared by the read reply and by the write request and reply, so a change in item order shows
  // in each of those rows.
  const std::vector<std::string> meter = {"meter_option", "meter_decimal_point", "meter_bar_graph"};
  const std::vector<std::string> levels = {"high_alarm_level", "low_alarm_level", "high_saturation_level",
                                           "low_saturation_level"};
  FakeModel m;
  ExpectLayouts(m, {{"read_a_to_d_conversion_info", 150, 0, {}, Reply({"a_to_d_conversion_info"}), {ok, access, busy}},
                    {"write_a_to_d_conversion_info", 151, 1, {"a_to_d_conversion_info"},
                     Reply({"a_to_d_conversion_info"}), {ok, {2, 3}, few, wp, access, busy}},
                    {"read_meter_configuration", 152, 0, {}, Reply(meter), {ok, access, busy}},
                    {"write_meter_configuration", 153, 1, meter, Reply(meter), {ok, few, wp, {11, 3}, {13, 3}, access, busy}},
                    {"write_alarm_levels", 155, 1, levels, Reply(levels),
                     {ok, few, wp, {10, 3}, {11, 3}, {12, 3}, {13, 3}, access, busy}},
                    {"read_suspend_non_pv_alarm_mode", 160, 0, {}, Reply({"suspend_non_pv_alarm_mode"}),
                     {ok, access, busy}},
                    {"write_suspend_non_pv_alarm_mode", 161, 1, {"suspend_non_pv_alarm_mode"},
                     Reply({"suspend_non_pv_alarm_mode"}), {ok, {2, 6}, few, wp, {10, 4}, access, busy}}});
  // These checks cover the first table only; they stand before the second call, whose rows are not
  // held to them.
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_TRUE(m.kernel->reads.empty());
  // The pair for value 2 has type 6 in this table, while the first one also has a row with {2, 3},
  // so the type cannot be inferred from the value.
  const std::pair<int, int> sel{2, 6}, few6{5, 6}, high{3, 3}, low{4, 3};
  // The write command's items. The read reply has drift_alert_historical_byte as an extra third
  // item, so it is spelled out in its row instead of reusing this list.
  const std::vector<std::string> drift = {"drift_limit_units", "drift_alert_option_code", "drift_limit",
                                          "drift_damping_value"};
  // "#1" is a constant 1 in the message, not a variable. It is the whole request of command 186
  // and follows the threshold in 188, while 187 sends none. In 196 the "/i" marks the units item
  // as INFO.
  ExpectLayouts(m, {{"read_open_sensor_holdoff_mode", 176, 0, {}, Reply({"open_sensor_holdoff_mode"}), {ok, access, busy}},
                    {"write_open_sensor_holdoff_mode", 177, 1, {"open_sensor_holdoff_mode"},
                     Reply({"open_sensor_holdoff_mode"}), {ok, sel, few6, wp, access, busy}},
                    {"read_logged_status", 178, 0, {},
                     Reply({"logged_status_0", "logged_status_1", "logged_status_2", "logged_status_3", "logged_status_4"}),
                     {ok, access, busy}},
                    {"clear_logged_status", 179, 2, {}, Reply({}), {ok, wp, access, busy}},
                    {"read_calibrator_mode", 180, 0, {}, Reply({"calibrator_mode"}), {ok, access, busy}},
                    {"write_calibrator_mode", 181, 1, {"calibrator_mode"}, Reply({"calibrator_mode"}),
                     {ok, sel, few6, wp, access, busy}},
                    {"read_output_response_mode", 186, 0, {"#1"},
                     Reply({"output_response_mode", "output_response_threshold"}), {ok, access, busy}},
                    {"write_output_response_mode", 187, 1, {"output_response_mode"}, Reply({"output_response_mode"}),
                     {ok, sel, few6, wp, access, busy}},
                    {"write_output_response_threshold", 188, 1, {"output_response_threshold", "#1"},
                     Reply({"output_response_threshold"}), {ok, high, low, few6, wp, access, busy}},
                    {"read_alarm_levels", 189, 0, {}, Reply(levels), {ok, access, busy}},
                    {"read_drift_alert_options", 196, 0, {"sensor1_digital_units/i"},
                     Reply({"drift_limit_units", "drift_alert_option_code", "drift_alert_historical_byte", "drift_limit",
                            "drift_damping_value"}),
                     {ok, few6, {12, 3}, access, busy}},
                    {"write_drift_alert_options", 198, 1, drift, Reply(drift),
                     {ok, high, low, few6, wp, {8, 1}, {10, 3}, {12, 3}, {13, 3}, access, busy}}});
  // Value 13 has a different text in each of these two commands, so a description has to be looked
  // up within its own command. These texts open with an "|en|" tag, unlike the one for value 2
  // below, which starts with untagged English.
  EXPECT_EQ(Description(Compute(m, "write_drift_alert_options"), 13), "|en|Invalid Drift Alert Mode");
  const auto alarms = Compute(m, "write_alarm_levels");
  EXPECT_EQ(Description(alarms, 13), "|en|Invalid Low Saturation Value");
  EXPECT_EQ(Description(Compute(m, "write_suspend_non_pv_alarm_mode"), 2),
            "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu");
}

}  // namespace
}  // namespace qv
