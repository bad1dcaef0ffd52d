// The device's menus evaluated through the real kernel: every menu's label and entries (name,
// kind, qualifiers) against the device's menu lists, the two labels chosen from status values,
// and the entries that follow the dynamic variables' codes, resolved or reported.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"
#include "devicemodel/framework/DDDataModel.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/MenuRegistry.h"
#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/framework/VariableRegistry.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv::testing {
namespace {

// A menu as the lists give it. An entry is "name kind" with kind var, menu or method, followed by
// the qualifiers it carries: DR display value and read-only, D display value, R read-only.
struct MenuRow {
  // The exact menu name: it looks the menu up in the kernel, labels a failure of that row, and is
  // compared with the names in the menu table.
  const char* name;
  const char* label;  // nullptr: no label set
  // Entries are compared as a whole vector, so their order and spelling count as much as their
  // number. Qualifiers follow the kind after one space, and an entry without qualifiers ends at
  // the kind, as in "tag var" in the upload list.
  std::vector<std::string> entries;
};

// The dynamic variables' codes while the table is checked: PV sensor 1, SV sensor 2, TV the
// terminal temperature, QV not used.
const std::map<std::string, int> kCodes = {{"primary_variable_code", 2},
                                           {"secondary_variable_code", 3},
                                           {"tertiary_variable_code", 1},
                                           {"quaternary_variable_code", 250}};

// The rows hold the menus as they stand right after SetUp, so names reached through a dynamic
// variable's code appear already resolved. With the primary code at 2 the primary variable's value
// is listed as sensor1_digital_value, and with the quaternary code at 250 the fourth variable
// shows the not_used_measurement items. A change to kCodes therefore changes the expected entries
// here. Adding or removing a row or an entry also moves the totals of 78 rows and 370 entries that
// the first test checks.
const std::vector<MenuRow>& DeviceMenuRows() {
  // Built on the first call and kept for the life of the process. Both tests that walk the table
  // get a reference to this same constant vector, so neither can alter what the other one sees.
  static const std::vector<MenuRow> rows = {
      // Overview, status and alerts.
      {"overview_H95_both_sensors_configured", "|en|Overview",
       {"device_status_H95 menu", "comm_status_H95 menu", "primary_variable_code var DR",
        "sensor_values_status_group menu", "loopCurrent var DR", "upperRange_value var DR", "lowerRange_value var DR",
        "device_information_H95 menu", "transmitter_dac_trim method"}},
      {"sensor_values_status_group", "|en|Sensor Values/Status",
       {"sensor1_digital_value var D", "sensor1_data_quality var D", "sensor2_digital_value var D",
        "sensor2_data_quality var D"}},
      {"comm_status_H95", "|en|Comm Status: Polled",
       {"polling_address var DR", "compat_burst_mode_0 var DR", "burst_command_number var DR",
        "communication_change_method method"}},
      {"configure_H95", "|en|Configure", {"guided_setup_H95 menu", "manual_setup_H95 menu"}},
      {"diagnostics_H95", "|en|Service Tools",
       {"device_alerts_menu menu", "variable_H95 menu", "maintenance_H95 menu", "simulate_win_H95 menu"}},
      {"device_alerts_menu", "Alerts",
       {"refresh_alerts method", "device_status var DR", "device_specific_status_0 var DR",
        "device_specific_status_1 var DR", "device_specific_status_2 var DR", "device_specific_status_3 var DR",
        "device_specific_status_4 var DR", "device_alerts_menu_h menu"}},
      {"device_alerts_menu_h", "History",
       {"clear_log method", "logged_status_0 var DR", "logged_status_1 var DR", "logged_status_2 var DR",
        "logged_status_3 var DR", "logged_status_4 var DR"}},
      {"device_status_H95", "Device Status: Good",
       {"refresh_alerts method", "device_status var DR", "device_specific_status_0 var DR",
        "device_specific_status_1 var DR", "device_specific_status_2 var DR", "device_specific_status_3 var DR",
        "device_specific_status_4 var DR"}},
      {"device_information_H95", "|en|Device Information",
       {"identification_H95 menu", "revision_H95 menu", "alarm_type_and_security_H95 menu"}},
      // Device information, setup and sensors.
      {"identification_H95", "|en|Identification",
       {"tag var DR", "longTag var DR", "device_type var DR", "device_id var DR", "final_assembly_number var DR",
        "date var DR", "descriptor var DR", "message var DR"}},
      {"revision_H95", "|en|Revisions",
       {"universal_revision var DR", "transmitter_revision var DR", "hardware_revision var DR",
        "software_revision var DR", "METHOD_show_dd_rev method"}},
      {"alarm_type_and_security_H95", "|en|Alarm Type and Security",
       {"loop_alarm_code var D", "high_saturation_level var DR", "low_saturation_level var DR",
        "high_alarm_level var DR", "low_alarm_level var DR", "write_protect var DR", "lock_device_status_code var D"}},
      {"guided_setup_H95", "|en|Guided Setup",
       {"METHOD_change_sensor_type_conn method", "METHOD_Calibrate_Sensors method", "method_configure_device method",
        "configure_display method", "METHOD_configure_hot_backup method", "sensor_drift_alert method",
        "gr_diagnostic_suite_H95 menu"}},
      {"gr_diagnostic_suite_H95", "|en|Diagnostics Suite",
       {"METHOD_configure_thermocouple method", "METHOD_configure_min_max method"}},
      {"manual_setup_H95", "|en|Manual Setup",
       {"sensor_1_H95_two_wire_on_H95 menu", "sensor_2_H95_two_wire_on_H95 menu", "calculated_output_H95 menu",
        "diagnostics_manual_H95 menu", "analog_output_H95 menu", "display_H95 menu", "device_H95 menu",
        "HART_H95 menu", "security_H95 menu"}},
      {"security_H95", "|en|Security", {"write_protect var DR", "grp_HART_LOCK menu"}},
      {"grp_HART_LOCK", "|en|HART Lock", {"lock_device_status_code var D", "lock_unlock_device method"}},
      {"sensor_1_H95_two_wire_on_H95", "Sensor 1",
       {"sensor1_digital_value var D", "sensor1_data_quality var D", "sensor_1_type var D",
        "sensor_1_connection var D", "sensor1_digital_units var D", "sensor_1_two_wire_offset var D",
        "sensor1_damping_value var D", "sensor1_serial_number var D", "sensor1_limit_group menu", "CVD_1_H95 menu"}},
      {"sensor1_limit_group", "|en|Sensor Limits",
       {"sensor1_upper_sensor_limit var DR", "sensor1_lower_sensor_limit var DR"}},
      {"CVD_1_H95", "Sensor Matching-CVD",
       {"sensor_1_special_snsr_coeff_r0 var DR", "sensor_1_special_snsr_coeff_a var DR",
        "sensor_1_special_snsr_coeff_b var DR", "sensor_1_special_snsr_coeff_c var DR", "set_cvd_s1 method",
        "method_view_cvd_s1 method"}},
      {"sensor_2_H95_two_wire_on_H95", "Sensor 2",
       {"sensor2_digital_value var D", "sensor2_data_quality var D", "sensor_2_type var D",
        "sensor_2_connection var D", "sensor2_digital_units var D", "sensor_2_two_wire_offset var D",
        "sensor2_damping_value var D", "sensor2_serial_number var D", "sensor2_limit_group menu", "CVD_2_H95 menu"}},
      {"sensor2_limit_group", "|en|Sensor Limits",
       {"sensor2_upper_sensor_limit var DR", "sensor2_lower_sensor_limit var DR"}},
      {"CVD_2_H95", "Sensor Matching-CVD",
       {"sensor_2_special_snsr_coeff_r0 var DR", "sensor_2_special_snsr_coeff_a var DR",
        "sensor_2_special_snsr_coeff_b var DR", "sensor_2_special_snsr_coeff_c var DR", "set_cvd_s2 method",
        "method_view_cvd_s2 method"}},
      {"calculated_output_H95", "|en|Calculated Output",
       {"differential_H95 menu", "first_good_H95 menu", "average_H95 menu"}},
      // Derived variables, output, alarm, display, device and HART.
      {"differential_H95", "|en|Differential Temperature",
       {"differential_digital_value var DR", "differential_digital_units var D", "differential_damping_value var D"}},
      {"first_good_H95", "|en|First Good Temperature",
       {"first_good_digital_value var DR", "first_good_digital_units var D", "first_good_damping_value var D"}},
      {"average_H95", "|en|Average Temperature",
       {"average_digital_value var DR", "average_digital_units var D", "average_damping_value var D"}},
      {"diagnostics_manual_H95", "|en|Diagnostics",
       {"hot_backup_H95 menu", "sensor_drift_H95 menu", "sensor_process_diagnostics_H95 menu"}},
      {"hot_backup_H95", "|en|Hot Backup",
       {"suspend_non_pv_alarm_mode var DR", "primary_variable_code var DR", "METHOD_configure_hot_backup method",
        "METHOD_reset_hot_backup method"}},
      {"sensor_drift_H95", "|en|Sensor Drift Alert",
       {"drift_alert_option_code var DR", "drift_limit var D", "drift_damping_value var DR",
        "drift_limit_units var D", "sensor_drift_alert method"}},
      {"sensor_process_diagnostics_H95", "|en|Sensor and Process Diagnostics",
       {"tc_resistance_mode_code_1 var DR", "tc_resistance_mode_code_2 var DR", "min_max_tracking_mode var DR",
        "METHOD_configure_thermocouple method", "METHOD_configure_min_max method"}},
      {"analog_output_H95", "|en|Analog Output",
       {"loopCurrent var DR", "percentRange var DR", "primary_variable_code var DR", "sensor1_digital_value var DR",
        "primary_variable_config_H95 menu", "alarm_H95 menu"}},
      {"primary_variable_config_H95", "PV Configuration",
       {"primary_variable_code var DR", "upperRange_value var D", "lowerRange_value var D",
        "sensor1_minimum_span var DR"}},
      {"alarm_H95", "Alarm/Sat Levels",
       {"loop_alarm_code var DR", "high_alarm_level var DR", "high_saturation_level var DR",
        "low_saturation_level var DR", "low_alarm_level var DR", "configure_alarm_and_saturation_method method"}},
      {"display_H95", "|en|Display", {"meter_option var D", "meter_decimal_point var D", "meter_bar_graph var D"}},
      {"device_H95", "|en|Device",
       {"device_information_manual_H95 menu", "write_protect var DR", "electronics_temperature_digital_units var D",
        "open_sensor_holdoff_mode var D", "noise_rejection_H95 menu"}},
      {"device_information_manual_H95", "|en|Device Information",
       {"tag var D", "longTag var D", "date var D", "message var D", "descriptor var D",
        "final_assembly_number var D"}},
      {"noise_rejection_H95", "|en|Noise Rejection", {"a_to_d_conversion_info var D", "output_response_threshold var D"}},
      {"HART_H95", "|en|HART",
       {"polling_address var DR", "change_polling_address_method method", "universal_revision var DR",
        "METHOD_change_hart_rev_basic method", "grp_burst_mode_configuration_H95 menu",
        "grp_variable_mapping_H95 menu"}},
      {"grp_burst_mode_configuration_H95", "Burst Mode Config",
       {"compat_burst_mode_0 var D", "burst_command_number var D", "burst_variable_code_1 var D",
        "burst_variable_code_2 var D", "burst_variable_code_3 var D", "burst_variable_code_4 var D",
        "configure_additional_messages_hh_menu menu"}},
      // Variable mapping, variables and maintenance.
      {"grp_variable_mapping_H95", "|en|Variable Mapping",
       {"primary_variable_code var DR", "secondary_variable_code var DR", "tertiary_variable_code var DR",
        "quaternary_variable_code var DR", "METHOD_variable_remapping method"}},
      {"variable_H95", "|en|Variables",
       {"method_variable_summary_H95 method", "primary_variable_H95 menu", "secondary_variable_H95 menu",
        "third_variable_H95 menu", "fourth_variable_H95 menu", "analog_output_grp_H95 menu"}},
      {"primary_variable_H95", "|en|Primary Variable",
       {"primary_variable_code var DR", "sensor1_digital_value var DR", "sensor1_data_quality var DR"}},
      {"secondary_variable_H95", "|en|Second Variable",
       {"secondary_variable_code var DR", "sensor2_digital_value var DR", "sensor2_data_quality var DR"}},
      {"third_variable_H95", "|en|Third Variable",
       {"tertiary_variable_code var DR", "electronics_temperature_digital_value var DR",
        "electronics_temperature_data_quality var DR"}},
      {"fourth_variable_H95", "|en|Fourth Variable",
       {"quaternary_variable_code var DR", "not_used_measurement_digital_value var DR",
        "not_used_measurement_data_quality var DR"}},
      {"analog_output_grp_H95", "|en|Analog Output", {"loopCurrent var DR"}},
      {"maintenance_H95", "Maintenance",
       {"tab_thermocouple_diag_sensor1_H95 menu", "tab_thermocouple_diag_sensor2_H95 menu",
        "tab_min_max_tracking_H95 menu", "sensor_calibration_H95 menu", "analog_calibration_H95 menu",
        "device1_H95 menu"}},
      {"device1_H95", "|en|Reset/Restore", {"device_master_reset method", "method_find_device_H95 method"}},
      {"analog_calibration_H95", "Analog Calibration", {"transmitter_dac_trim method", "scaled_dac_trim method"}},
      {"tab_min_max_tracking_H95", "|en|Min/Max Tracking",
       {"min_max_tracking_mode var DR", "METHOD_reset_all_min_max method", "grp_min_max_parameter1_H95 menu",
        "grp_min_max_parameter2_H95 menu", "grp_min_max_parameter3_H95 menu", "grp_min_max_parameter4_H95 menu"}},
      // Min/max, thermocouple, calibration, simulation, windows, root and hot key.
      {"grp_min_max_parameter1_H95", "Parameter 1",
       {"tracked_device_variable_1 var DR", "max_value_1 var D", "min_value_1 var D", "METHOD_reset_parameter1 method"}},
      {"grp_min_max_parameter2_H95", "Parameter 2",
       {"tracked_device_variable_2 var DR", "max_value_2 var D", "min_value_2 var D", "METHOD_reset_parameter2 method"}},
      {"grp_min_max_parameter3_H95", "Parameter 3",
       {"tracked_device_variable_3 var DR", "max_value_3 var D", "min_value_3 var D", "METHOD_reset_parameter3 method"}},
      {"grp_min_max_parameter4_H95", "Parameter 4",
       {"tracked_device_variable_4 var DR", "max_value_4 var D", "min_value_4 var D", "METHOD_reset_parameter4 method"}},
      {"grp_min_max_tracking_mode_H95", "Min/Max Tracking Mode|en zz|Min/Max Mode",
       {"min_max_tracking_mode var DR", "METHOD_reset_all_min_max method"}},
      {"tab_thermocouple_diag_sensor1_H95", "T/C Diag - Snsr 1",
       {"tc_resistance_value_1 var D", "tc_resistance_status_1 var D", "tc_diag_config_1 menu"}},
      {"tab_thermocouple_diag_sensor2_H95", "T/C Diag - Snsr 2",
       {"tc_resistance_value_2 var D", "tc_resistance_status_2 var D", "tc_diag_config_2 menu"}},
      {"tc_diag_config_1", "TC Diag Config",
       {"tc_resistance_mode_code_1 var DR", "tc_resistance_threshold_1 var D", "tc_resistance_baseline_1 var D",
        "METHOD_reset_baseline_resistance1 method"}},
      {"tc_diag_config_2", "TC Diag Config",
       {"tc_resistance_mode_code_2 var D", "tc_resistance_threshold_2 var D", "tc_resistance_baseline_2 var D",
        "METHOD_reset_baseline_resistance2 method"}},
      {"sensor_calibration_H95", "|en|Sensor Calibration",
       {"METHOD_Calibrate_Sensors method", "METHOD_sensor_trim_factory method",
        "sensor_1_lower_trim_point_value var DR", "sensor_1_upper_trim_point_value var DR",
        "sensor_2_lower_trim_point_value var DR", "sensor_2_upper_trim_point_value var DR", "calibrator_mode var D"}},
      {"simulate_win_H95", "|en|Simulate", {"transmitter_loop_test method", "grp_device_variables_H95 menu"}},
      {"grp_device_variables_H95", "|en|Device Variables",
       {"METHOD_sensor_1_temperature method", "METHOD_sensor_2_temperature method"}},
      {"window_sensor_information_s1_H95", "|en|Sensor Information",
       {"sensor_1_type var R", "sensor1_digital_value var R", "sensor_1_connection var R",
        "sensor1_upper_sensor_limit var R", "sensor1_lower_sensor_limit var R"}},
      {"window_sensor_information_s2_H95", "|en|Sensor Information",
       {"sensor_2_type var R", "sensor2_digital_value var R", "sensor_2_connection var R",
        "sensor2_upper_sensor_limit var R", "sensor2_lower_sensor_limit var R"}},
      {"window_sensor_information_s1_s2_H95", "|en|Sensor Information",
       {"sensor_1_type var R", "sensor1_digital_value var R", "sensor_1_connection var R",
        "sensor1_upper_sensor_limit var R", "sensor1_lower_sensor_limit var R", "sensor_2_type var R",
        "sensor2_digital_value var R", "sensor_2_connection var R", "sensor2_upper_sensor_limit var R",
        "sensor2_lower_sensor_limit var R"}},
      {"window_terminal_information_H95", "|en|Terminal Temperature Information",
       {"electronics_temperature_upper_sensor_limit var R", "electronics_temperature_lower_sensor_limit var R"}},
      {"root_menu", "Online|fr|Exploitation|de|Online|kt|onnrainn",
       {"overview_H95_both_sensors_configured menu", "configure_H95 menu", "diagnostics_H95 menu"}},
      {"hot_key", "Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-",
       {"sensor1_digital_units var D", "sensor2_digital_units var D", "upperRange_value var D",
        "lowerRange_value var D", "transmitter_loop_test method"}},
      // Upload.
      {"upload_variables", nullptr,
       {"sensor_1_type var", "sensor_1_connection var", "sensor_2_type var", "sensor_2_connection var",
        "primary_variable_code var", "sensor1_digital_units var", "lowerRange_value var", "upperRange_value var",
        "sensor1_damping_value var", "high_alarm_level var", "low_alarm_level var", "high_saturation_level var",
        "low_saturation_level var", "meter_option var", "meter_decimal_point var", "meter_bar_graph var",
        "a_to_d_conversion_info var", "output_response_mode var", "output_response_threshold var",
        "drift_limit_units var", "drift_damping_value var", "drift_limit var", "tag var", "descriptor var",
        "date var", "message var"}},
      // Burst messages and communication change.
      {"configure_additional_messages_hh_menu", "Config Additional Messages",
       {"configure_additional_messages_2_hh_menu menu", "configure_additional_messages_3_hh_menu menu"}},
      {"configure_additional_messages_2_hh_menu", "Burst Message 2",
       {"configure_additional_messages_2_view_hh_menu menu", "configure_message_2_method method"}},
      {"configure_additional_messages_2_view_hh_menu", "View Current Configuration",
       {"compat_burst_mode_1 var DR", "compat_burst_cmd_1 var DR",
        "configure_additional_messages_2_variables_hh_menu menu", "compat_burst_trig_mode_1 var DR",
        "compat_burst_trig_level_1 var DR", "compat_update_per_int_1 var DR", "compat_max_update_per_int_1 var DR"}},
      {"configure_additional_messages_2_variables_hh_menu", "Message 2 Variables",
       {"compat_burst_vars_0_1 var DR", "compat_burst_vars_1_1 var DR", "compat_burst_vars_2_1 var DR",
        "compat_burst_vars_3_1 var DR"}},
      {"configure_additional_messages_3_hh_menu", "Burst Message 3",
       {"configure_additional_messages_3_view_hh_menu menu", "configure_message_3_method method"}},
      {"configure_additional_messages_3_view_hh_menu", "View Current Configuration",
       {"compat_burst_mode_2 var DR", "compat_burst_cmd_2 var DR",
        "configure_additional_messages_3_variables_hh_menu menu", "compat_burst_trig_mode_2 var DR",
        "compat_burst_trig_level_2 var DR", "compat_update_per_int_2 var DR", "compat_max_update_per_int_2 var DR"}},
      {"configure_additional_messages_3_variables_hh_menu", "Message 3 Variables",
       {"compat_burst_vars_0_2 var DR", "compat_burst_vars_1_2 var DR", "compat_burst_vars_2_2 var DR",
        "compat_burst_vars_3_2 var DR"}},
      {"communication_change_method_h7_variables", "Communication Change",
       {"burst_variable_code_1 var D", "burst_variable_code_2 var D", "burst_variable_code_3 var D",
        "burst_variable_code_4 var D"}},
  };
  return rows;
}

// Items the menus name that the device model does not describe yet (registered, but without their
// attribute procedure); the list only shrinks.
const std::set<std::string> kNotYetInTheModel = {
#include "devicemodel/integration/tests/MenuItemsNotYetBuilt.inc"
};

// These words are half of the entry format. The rows spell them out, and the test that looks up
// each named item takes them apart again, so a new kind needs its word here and a branch there. A
// kind outside the three gives "?", which no row contains, so it shows up as a mismatch in the
// entry comparison.
const char* KindWord(std::int32_t kind) {
  switch (kind) {
    case DDItemKind::Variable: return "var";
    case DDItemKind::Menu: return "menu";
    case DDItemKind::Method: return "method";
    default: return "?";
  }
}

// Turns a built entry into the notation of the rows so that a failed comparison prints readable
// text. A variable tag with both qualifiers becomes "tag var DR", with the display value alone
// "tag var D", with read-only alone "tag var R", and with neither "tag var".
std::string EntryText(const DDMenuItemPtr& item) {
  // The definition is checked before its name and kind are read. The placeholder matches no row,
  // so an entry without a definition fails the comparison instead of ending the test run with a
  // null access.
  if (!item->Definition()) return "(no definition)";
  std::string text = item->Definition()->Name() + " " + KindWord(item->Definition()->Kind());
  const bool display = item->Qualifier(DDMenuItemQualifier::DisplayValue);
  const bool readOnly = item->Qualifier(DDMenuItemQualifier::ReadOnly);
  // The separating space is added when at least one qualifier is set. Without this condition a
  // plain entry would end in a blank and differ from its row. D is put before R, so both together
  // read "DR" whatever order the menu set them in.
  if (display || readOnly) text += std::string(" ") + (display ? "D" : "") + (readOnly ? "R" : "");
  return text;
}

// Keeps the order of the menu's item list. The result is an ordinary vector counted from zero, so
// index 3 in the tests below means the fourth entry. The menu must not be null, because it is
// dereferenced without a check.
std::vector<std::string> EntryTexts(const DDMenuPtr& menu) {
  std::vector<std::string> texts;
  for (const auto& item : *menu->Items()) texts.push_back(EntryText(item));
  return texts;
}

std::string Position(const char* file, int line, int column) {
  char place[24];
  // The positions used in this test take 11 characters and the terminating null, which fits the 24
  // bytes. The size argument makes snprintf cut off longer text rather than write past the array.
  std::snprintf(place, sizeof place, ":%4d,%3d: ", line, column);
  return file + std::string(place);
}

// Reports from this source carry forward slashes, unlike those from the main source below. The two
// spellings must stay different, because the expected reports are matched as exact text.
const std::string kMenusBasic =
    "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602menus_basic.dd";
// In a raw string a backslash is an ordinary character, so each pair here stands for two
// backslashes in the text, and that is how the report has to read. Turning this into a normal
// literal would halve them and break the comparison.
const std::string kMain =
    R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)";
// The fixed end of a report. An expected report is Position(file, line, column) followed by this
// text, and Position already supplies the colon and blank between them.
const std::string kNothing = "reference evaluates to Nothing";

// GoogleTest creates a new fixture object for each test, so every test starts with its own bench,
// database and error list. Values written in one test cannot reach the next, and the tests do not
// depend on their order.
class MenuKernelTest : public ::testing::Test {
protected:
  // Declared before the kernel reference because members are initialized in declaration order, and
  // the reference below is taken from this object.
  KernelTestBench bench;
  // A shorthand for calls through the interface. It refers to the kernel the bench holds when the
  // fixture is constructed, so replacing bench.Kernel later would leave this reference pointing at
  // the old one.
  IDDKernel& kernel = *bench.Kernel;

  // The order matters. Emulation is switched on before the model is loaded, so loading already
  // runs without a device. Loading registers the items whose values are written at the end. The
  // error list is emptied in between, so that the tests do not count reports from the load.
  void SetUp() override {
    bench.Comm->Emulating = true;
    bench.Kernel->InitializeDB(kDDDataModelProgId);
    // From here on Errors() holds reports made by the code writes below and by the test itself.
    // Without this line a report from loading would fail the tests that expect an empty list.
    bench.Gui->EvaluationErrors.clear();
    // Gives the dynamic variables the codes the menu rows are written for. The codes are stored as
    // unsigned bytes, and the largest, 250, still fits the range of 0 to 255.
    for (const auto& [name, code] : kCodes) Set(name, Variant(static_cast<std::uint8_t>(code)));
  }

  // Writes straight into the parameter database, with no command involved. Menus depend on these
  // values when they are evaluated, so a test writes first and asks for the menu afterwards.
  void Set(const std::string& name, const Variant& value) {
    bench.Db->WriteValue(KernelTestBench::Var(name), value);
  }

  // The menu as the kernel gives it: computed again when a value has changed since it was built.
  DDMenuPtr Menu(const std::string& name) { return kernel.GetMenu(KernelTestBench::Def(name, DDItemKind::Menu)); }

  // Returns the live list by reference. Tests can therefore clear it between two evaluations and
  // then see just the reports of the second one.
  std::vector<std::string>& Errors() { return bench.Gui->EvaluationErrors; }
};

// Compares each row with the menu the kernel builds, then checks the table itself by its totals
// and by the registered names. The rows are looked up one after another under the same codes, so
// no value changes while the table is walked.
TEST_F(MenuKernelTest, EveryMenuHasTheLabelAndEntriesOfTheDeviceMenuLists) {
  const auto& rows = DeviceMenuRows();
  // A wrong row count ends the test at once, before any menu is evaluated. Together with the name
  // comparison at the end it also exposes a repeated row: 78 rows with one name used twice would
  // leave 77 names in the set.
  ASSERT_EQ(rows.size(), 78u);
  std::set<std::string> listed;
  std::size_t entries = 0;
  for (const auto& row : rows) {
    // Adds the menu's name to each failure inside the loop body. Without it a mismatch would show
    // two lists of entries but not which of the 78 menus they belong to.
    SCOPED_TRACE(row.name);
    listed.insert(row.name);
    const auto menu = Menu(row.name);
    // Stops the test when the kernel returns no menu, because the checks below dereference the
    // pointer.
    ASSERT_TRUE(menu);
    // A menu without a label keeps the one it was created with: none.
    EXPECT_EQ(menu->Label(), row.label ? row.label : "");
    EXPECT_EQ(EntryTexts(menu), row.entries);
    // Adds up the expected entries of the rows, not those of the built menus. The menus are tied
    // to this number through the comparison just above.
    entries += row.entries.size();
  }
  // Catches an edit that adds or drops an entry in a row by mistake, even where the built menu has
  // changed in the same way. An intended change has to update this number as well.
  EXPECT_EQ(entries, 370u);
  // With the codes from SetUp each reference in the menus resolves, so nothing may be reported.
  // The streamed front() is evaluated when the expectation fails, that is when the list has at
  // least one element, so it is not called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  // The rows are the registered menus, one each.
  const auto table = MenuTable();
  // Both sides are sets, so the order of the rows may differ from the order of registration. A
  // menu registered without a row and a row without a registered menu both make the sets unequal.
  EXPECT_EQ(listed, std::set<std::string>(table.begin(), table.end()));
}

// Works on the static tables and the attribute procedures, not on evaluated menus. An item counts
// as present when its name is registered under the entry's kind and a procedure is found for it.
// Registration alone is not enough, because an item can be in the table before its attributes are
// described.
TEST_F(MenuKernelTest, EveryItemTheMenusNameIsInTheModelOrListedAsNotYetBuilt) {
  std::set<std::string> missing;
  std::set<std::string> present;
  const auto variables = VariableTable();
  const auto methods = MethodTable();
  const auto menus = MenuTable();
  // The table holds C strings and the name is a std::string, so std::find compares the characters
  // and not the addresses. The match is exact, including upper and lower case.
  const auto has = [](std::span<const char* const> table, const std::string& name) {
    return std::find(table.begin(), table.end(), name) != table.end();
  };
  for (const auto& row : DeviceMenuRows()) {
    for (const auto& entry : row.entries) {
      // The name ends at the first blank. This relies on item names containing no blanks
      // themselves.
      const std::string name = entry.substr(0, entry.find(' '));
      // Takes the word between the first and the second blank. For "tag var DR" the name has 3
      // characters, the next blank is at 7, and 7 - 3 - 1 = 3 characters give "var". For "HART_H95
      // menu" there is no second blank, find returns npos, and the length becomes a huge number
      // that substr shortens to the end of the string, which gives "menu".
      const std::string kind = entry.substr(name.size() + 1, entry.find(' ', name.size() + 1) - name.size() - 1);
      // Stays false for a kind that none of the three branches knows, so a misspelled kind in a
      // row puts the name among the missing ones instead of passing unnoticed.
      bool found = false;
      // The table is searched first, and the procedure is looked up just for names found there.
      // The two lines below do the same with the tables for methods and menus.
      if (kind == "var") found = has(variables, name) && FindVarAttrs(name);
      if (kind == "method") found = has(methods, name) && FindMethodAttrs(name);
      if (kind == "menu") found = has(menus, name) && FindMenuAttrs(name);
      (found ? present : missing).insert(name);
    }
  }
  // Items still without attributes are accepted when the list names them. Any other missing name
  // fails with its own message, and the loop goes on so that one run shows all of them.
  for (const auto& name : missing) EXPECT_TRUE(kNotYetInTheModel.count(name)) << name << " is not in the model";
  // The opposite direction: a listed name that a menu uses and the model now describes fails the
  // test. This forces the list to be shortened as the model grows, so an old exemption cannot hide
  // a later loss of the item.
  for (const auto& name : kNotYetInTheModel)
    EXPECT_FALSE(present.count(name)) << name << " is in the model now: take it off the list";
}

// The label is chosen when the menu is evaluated, so the menu is requested again after each write.
// A menu object kept from before the second write would not be a valid test of the change.
TEST_F(MenuKernelTest, CommStatusFollowsTheFirstBurstMessagesMode) {
  Set("compat_burst_mode_0", Variant(std::uint8_t{0}));
  EXPECT_EQ(Menu("comm_status_H95")->Label(), "|en|Comm Status: Polled");
  Set("compat_burst_mode_0", Variant(std::uint8_t{1}));
  EXPECT_EQ(Menu("comm_status_H95")->Label(), "|en|Comm Status: Burst");
}

// Each case sets the full group of status inputs and compares the one label that results. Besides
// the severity order, the cases pin down which bits count: 0x08 in device_status gives Advisory,
// while 0x10 in the same byte leaves the device at Good.
TEST_F(MenuKernelTest, DeviceStatusSumsUpTheStatusBytes) {
  struct Case {
    // Holds the inputs that differ from zero. A name left out is written as 0, so the empty map
    // describes a device with no status bit set.
    std::map<std::string, int> values;
    const char* label;
  };
  // The three drift cases keep the same bit, 0x02 in device_specific_status_2, and vary the option
  // code: 1 gives Failed, 0 Maintenance and 2 Good. Code 0 is also the value in the cases that do
  // not mention it, but there the 0x02 bit is clear and the code has no effect. In the last case
  // device_status is 0x48, which includes the 0x08 that alone means Advisory, and the label must
  // still be Failed.
  const std::vector<Case> cases = {
      {{}, "Device Status: Good"},
      {{{"device_specific_status_0", 0x80}}, "Device Status: Failed"},
      {{{"device_status", 0x80}}, "Device Status: Failed"},
      {{{"device_status", 0x08}}, "Device Status: Advisory"},
      {{{"device_status", 0x10}}, "Device Status: Good"},
      {{{"standardized_status_0", 0x01}}, "Device Status: Maintenance"},
      {{{"device_specific_status_4", 0x20}}, "Device Status: Maintenance"},
      {{{"device_specific_status_1", 0xA0}, {"device_specific_status_3", 0xFF}}, "Device Status: Good"},
      // The sensor drift alert follows its mode: alarm, warning, disabled.
      {{{"device_specific_status_2", 0x02}, {"drift_alert_option_code", 1}}, "Device Status: Failed"},
      {{{"device_specific_status_2", 0x02}, {"drift_alert_option_code", 0}}, "Device Status: Maintenance"},
      {{{"device_specific_status_2", 0x02}, {"drift_alert_option_code", 2}}, "Device Status: Good"},
      // The most severe state wins.
      {{{"device_specific_status_1", 0x01}, {"device_specific_status_2", 0x09}, {"device_status", 0x48}},
       "Device Status: Failed"},
  };
  // Must name each variable used in the cases. A name that appears in a case but not here would
  // not be written at all, and a value from an earlier case would not be reset.
  const char* const inputs[] = {"device_status",           "device_specific_status_0", "device_specific_status_1",
                                "device_specific_status_2", "device_specific_status_3", "device_specific_status_4",
                                "standardized_status_0",    "drift_alert_option_code"};
  for (const auto& c : cases) {
    // All eight inputs are written for each case, also those that are zero. The database keeps its
    // values between the cases, so without this the 0x80 of the second case would still make the
    // third one Failed.
    for (const char* name : inputs) {
      const auto value = c.values.find(name);
      Set(name, Variant(static_cast<std::uint8_t>(value == c.values.end() ? 0 : value->second)));
    }
    // The cases run in a plain loop without a trace, so the printed map is what tells which of
    // them failed.
    EXPECT_EQ(Menu("device_status_H95")->Label(), c.label) << ::testing::PrintToString(c.values);
  }
}

// Changes two codes after SetUp and checks that the menus name other variables at the same
// positions. Code 0 selects the differential items and code 5 the first_good items, where the
// table was checked with 2 and 3 for sensor 1 and sensor 2.
TEST_F(MenuKernelTest, EntriesFollowTheDynamicVariableCodes) {
  Set("primary_variable_code", Variant(std::uint8_t{0}));
  Set("secondary_variable_code", Variant(std::uint8_t{5}));
  // Index 3 is the entry that follows the primary code, where the table row has
  // sensor1_digital_value. The three entries before it are fixed names and do not move.
  EXPECT_EQ(EntryTexts(Menu("analog_output_H95"))[3], "differential_digital_value var DR");
  EXPECT_EQ(EntryTexts(Menu("primary_variable_config_H95"))[3], "differential_minimum_span var DR");
  // Evaluated once and used for both checks below. In the table row positions 5 and 8 hold
  // sensor1_digital_units and sensor1_damping_value, so both references in this list must follow
  // the same code.
  const auto upload = EntryTexts(Menu("upload_variables"));
  EXPECT_EQ(upload[5], "differential_digital_units var");
  EXPECT_EQ(upload[8], "differential_damping_value var");
  EXPECT_EQ(EntryTexts(Menu("secondary_variable_H95")),
            (std::vector<std::string>{"secondary_variable_code var DR", "first_good_digital_value var DR",
                                      "first_good_data_quality var DR"}));
  // Codes 0 and 5 both select existing device variables, so following them may not produce any
  // report.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A code with no device variable: each reference is reported once at its place in the DD source
// and its entry left out, so no entry of a built menu lacks a definition.
TEST_F(MenuKernelTest, AnUnresolvedReferenceIsReportedOnceAndItsEntryLeftOut) {
  // Neither 99 nor 7 selects a device variable. The secondary code keeps its value from SetUp, and
  // no menu that follows it is evaluated here.
  Set("primary_variable_code", Variant(std::uint8_t{99}));
  Set("tertiary_variable_code", Variant(std::uint8_t{7}));
  // Reports are listed in the order they are expected to arrive. An empty entries list means that
  // the entries are not compared in the loop, not that the menu is expected to be empty.
  struct Case {
    const char* menu;
    std::vector<std::string> reports;
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"analog_output_H95",
       {Position(kMenusBasic.c_str(), 480, 48) + kNothing},
       {"loopCurrent var DR", "percentRange var DR", "primary_variable_code var DR", "primary_variable_config_H95 menu",
        "alarm_H95 menu"}},
      {"primary_variable_config_H95",
       {Position(kMenusBasic.c_str(), 494, 48) + kNothing},
       {"primary_variable_code var DR", "upperRange_value var D", "lowerRange_value var D"}},
      {"third_variable_H95",
       {Position(kMenusBasic.c_str(), 644, 49) + kNothing, Position(kMenusBasic.c_str(), 645, 49) + kNothing},
       {"tertiary_variable_code var DR"}},
      {"upload_variables",
       {Position(kMain.c_str(), 1350, 48) + kNothing, Position(kMain.c_str(), 1353, 48) + kNothing},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    // Leaves just the reports of the menu evaluated next. Without it the reports of the earlier
    // cases would pile up and the exact comparison would fail from the second case on.
    Errors().clear();
    // The entries are copied out as text before the error list is read, because it is the request
    // for the menu that produces the reports.
    const auto entries = EntryTexts(Menu(c.menu));
    EXPECT_EQ(Errors(), c.reports);
    if (!c.entries.empty()) {
      EXPECT_EQ(entries, c.entries);
    }
    // Asks for the menu again after the reports have been compared, so anything this request might
    // add to the list cannot affect that check. It also covers the upload list, whose entries are
    // not compared in the loop.
    for (const auto& item : *Menu(c.menu)->Items()) EXPECT_TRUE(item->Definition());
  }
  // The upload list keeps its other 24 variables in their order.
  const auto upload = EntryTexts(Menu("upload_variables"));
  // The full list has 26 entries, and two of them depend on the primary code, which leaves 24.
  // This is an assertion that stops the test, so the indexes below are known to exist.
  ASSERT_EQ(upload.size(), 24u);
  // The entry before the first gap keeps its index 4, which shows that the primary code itself is
  // still listed although its value selects nothing.
  EXPECT_EQ(upload[4], "primary_variable_code var");
  // Moves up from index 6 to 5, because the digital units entry in front of it has been left out.
  EXPECT_EQ(upload[5], "lowerRange_value var");
  // Moves up by two, from index 9 to 7, because the damping value entry is missing as well. The
  // gaps are closed and no empty entry takes their place.
  EXPECT_EQ(upload[7], "high_alarm_level var");
}

}  // namespace
}  // namespace qv::testing
