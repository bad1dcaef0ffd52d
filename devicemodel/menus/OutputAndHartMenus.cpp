// Calculated temperatures, diagnostics settings, analog output with its range and alarm levels,
// display, device settings and HART settings with burst mode.

#include "devicemodel/menus/DeviceVariableEntry.h"
#include "devicemodel/menus/MenuBuilder.h"

namespace qv {
namespace {

// A calculated temperature: its value (read-only), units and damping.
MenuSpec CalculatedTemperature(const char* label, const std::string& prefix) {
  // All three names grow from the one prefix: "first_good" gives first_good_digital_value,
  // first_good_digital_units and first_good_damping_value. The prefix must therefore carry no
  // trailing underscore. The value is read-only, while units and damping get the display qualifier
  // alone. A new calculated temperature needs just one more row, provided its variables follow
  // this naming.
  return {label,
          nullptr,
          {ValueEntry(prefix + "_digital_value"), DisplayEntry(prefix + "_digital_units"),
           DisplayEntry(prefix + "_damping_value")}};
}

// Shortens the position argument of the reference entries below, which all lie in the same DD
// source. The line and column belong to the reference in that source, not to this file, so they
// stay as they are when rows here are moved. They serve the reports made when a reference does not
// resolve: MenusBasic(480, 48) marks the DIGITAL_VALUE reference and MenusBasic(494, 48) the
// MINIMUM_SPAN one.
SourcePosition MenusBasic(int line, int column) { return {DDSource::MenusBasic, line, column}; }

}  // namespace

// Each row is built once and reused, yet the two entries made by DeviceVariableEntry follow
// primary_variable_code, because the row stores the reference and not its result. If the code
// changes between two builds, the second build of analog_output_H95 shows another variable's
// DIGITAL_VALUE. If the reference does not resolve, that entry is dropped and the menu has five
// entries instead of six, so nothing may count on a fixed position after it. The same holds for
// MINIMUM_SPAN in primary_variable_config_H95, where three entries would remain.
QV_MENU_ROW(differential_H95, CalculatedTemperature("|en|Differential Temperature", "differential"))
QV_MENU_ROW(first_good_H95, CalculatedTemperature("|en|First Good Temperature", "first_good"))
QV_MENU_ROW(average_H95, CalculatedTemperature("|en|Average Temperature", "average"))

QV_MENU_ROW(diagnostics_manual_H95,
            {"|en|Diagnostics",
             nullptr,
             {MenuEntry("hot_backup_H95"), MenuEntry("sensor_drift_H95"), MenuEntry("sensor_process_diagnostics_H95")}})

QV_MENU_ROW(hot_backup_H95,
            {"|en|Hot Backup",
             nullptr,
             {ValueEntry("suspend_non_pv_alarm_mode"), ValueEntry("primary_variable_code"),
              MethodEntry("METHOD_configure_hot_backup"), MethodEntry("METHOD_reset_hot_backup")}})

QV_MENU_ROW(sensor_drift_H95,
            {"|en|Sensor Drift Alert",
             nullptr,
             {ValueEntry("drift_alert_option_code"), DisplayEntry("drift_limit"), ValueEntry("drift_damping_value"),
              DisplayEntry("drift_limit_units"), MethodEntry("sensor_drift_alert")}})

QV_MENU_ROW(sensor_process_diagnostics_H95,
            {"|en|Sensor and Process Diagnostics",
             nullptr,
             {ValueEntry("tc_resistance_mode_code_1"), ValueEntry("tc_resistance_mode_code_2"),
              ValueEntry("min_max_tracking_mode"), MethodEntry("METHOD_configure_thermocouple"),
              MethodEntry("METHOD_configure_min_max")}})

QV_MENU_ROW(analog_output_H95,
            {"|en|Analog Output",
             nullptr,
             {ValueEntry("loopCurrent"), ValueEntry("percentRange"), ValueEntry("primary_variable_code"),
              DeviceVariableEntry("primary_variable_code", "DIGITAL_VALUE", MenusBasic(480, 48), true, true),
              MenuEntry("primary_variable_config_H95"), MenuEntry("alarm_H95")}})

QV_MENU_ROW(primary_variable_config_H95,
            {"PV Configuration",
             nullptr,
             {ValueEntry("primary_variable_code"), DisplayEntry("upperRange_value"), DisplayEntry("lowerRange_value"),
              DeviceVariableEntry("primary_variable_code", "MINIMUM_SPAN", MenusBasic(494, 48), true, true)}})

QV_MENU_ROW(alarm_H95,
            {"Alarm/Sat Levels",
             nullptr,
             {ValueEntry("loop_alarm_code"), ValueEntry("high_alarm_level"), ValueEntry("high_saturation_level"),
              ValueEntry("low_saturation_level"), ValueEntry("low_alarm_level"),
              MethodEntry("configure_alarm_and_saturation_method")}})

QV_MENU_ROW(display_H95,
            {"|en|Display",
             nullptr,
             {DisplayEntry("meter_option"), DisplayEntry("meter_decimal_point"), DisplayEntry("meter_bar_graph")}})

QV_MENU_ROW(device_H95,
            {"|en|Device",
             nullptr,
             {MenuEntry("device_information_manual_H95"), ValueEntry("write_protect"),
              DisplayEntry("electronics_temperature_digital_units"), DisplayEntry("open_sensor_holdoff_mode"),
              MenuEntry("noise_rejection_H95")}})

QV_MENU_ROW(device_information_manual_H95,
            {"|en|Device Information",
             nullptr,
             {DisplayEntry("tag"), DisplayEntry("longTag"), DisplayEntry("date"), DisplayEntry("message"),
              DisplayEntry("descriptor"), DisplayEntry("final_assembly_number")}})

QV_MENU_ROW(noise_rejection_H95,
            {"|en|Noise Rejection",
             nullptr,
             {DisplayEntry("a_to_d_conversion_info"), DisplayEntry("output_response_threshold")}})

QV_MENU_ROW(HART_H95,
            {"|en|HART",
             nullptr,
             {ValueEntry("polling_address"), MethodEntry("change_polling_address_method"),
              ValueEntry("universal_revision"), MethodEntry("METHOD_change_hart_rev_basic"),
              MenuEntry("grp_burst_mode_configuration_H95"), MenuEntry("grp_variable_mapping_H95")}})

QV_MENU_ROW(grp_burst_mode_configuration_H95,
            {"Burst Mode Config",
             nullptr,
             {DisplayEntry("compat_burst_mode_0"), DisplayEntry("burst_command_number"),
              DisplayEntry("burst_variable_code_1"), DisplayEntry("burst_variable_code_2"),
              DisplayEntry("burst_variable_code_3"), DisplayEntry("burst_variable_code_4"),
              MenuEntry("configure_additional_messages_hh_menu")}})

}  // namespace qv
