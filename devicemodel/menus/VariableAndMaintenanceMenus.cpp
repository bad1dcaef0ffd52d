// Variable mapping, the four dynamic variables with the device variable each is assigned to now,
// the loop current, and the maintenance branch.

#include "devicemodel/menus/DeviceVariableEntry.h"
#include "devicemodel/menus/MenuBuilder.h"

namespace qv {
namespace {

// A dynamic variable's menu: its code, then the value and the data quality of the device variable
// that the code names now, each reference at its own line of the DD source.
MenuSpec DynamicVariableMenu(const char* label, const char* codeVariable, int valueLine, int column) {
  return {label,
          nullptr,
          {ValueEntry(codeVariable),
           DeviceVariableEntry(codeVariable, "DIGITAL_VALUE", {DDSource::MenusBasic, valueLine, column}, true, true),
           DeviceVariableEntry(codeVariable, "DATA_QUALITY", {DDSource::MenusBasic, valueLine + 1, column}, true,
                               true)}};
}

}  // namespace

QV_MENU_ROW(grp_variable_mapping_H95,
            {"|en|Variable Mapping",
             nullptr,
             {ValueEntry("primary_variable_code"), ValueEntry("secondary_variable_code"),
              ValueEntry("tertiary_variable_code"), ValueEntry("quaternary_variable_code"),
              MethodEntry("METHOD_variable_remapping")}})

QV_MENU_ROW(variable_H95,
            {"|en|Variables",
             nullptr,
             {MethodEntry("method_variable_summary_H95"), MenuEntry("primary_variable_H95"),
              MenuEntry("secondary_variable_H95"), MenuEntry("third_variable_H95"), MenuEntry("fourth_variable_H95"),
              MenuEntry("analog_output_grp_H95")}})

QV_MENU_ROW(primary_variable_H95, DynamicVariableMenu("|en|Primary Variable", "primary_variable_code", 622, 48))
QV_MENU_ROW(secondary_variable_H95, DynamicVariableMenu("|en|Second Variable", "secondary_variable_code", 633, 50))
QV_MENU_ROW(third_variable_H95, DynamicVariableMenu("|en|Third Variable", "tertiary_variable_code", 644, 49))
QV_MENU_ROW(fourth_variable_H95, DynamicVariableMenu("|en|Fourth Variable", "quaternary_variable_code", 655, 51))

QV_MENU_ROW(analog_output_grp_H95, {"|en|Analog Output", nullptr, {ValueEntry("loopCurrent")}})

QV_MENU_ROW(maintenance_H95,
            {"Maintenance",
             nullptr,
             {MenuEntry("tab_thermocouple_diag_sensor1_H95"), MenuEntry("tab_thermocouple_diag_sensor2_H95"),
              MenuEntry("tab_min_max_tracking_H95"), MenuEntry("sensor_calibration_H95"),
              MenuEntry("analog_calibration_H95"), MenuEntry("device1_H95")}})

QV_MENU_ROW(device1_H95,
            {"|en|Reset/Restore", nullptr, {MethodEntry("device_master_reset"), MethodEntry("method_find_device_H95")}})

QV_MENU_ROW(analog_calibration_H95,
            {"Analog Calibration", nullptr, {MethodEntry("transmitter_dac_trim"), MethodEntry("scaled_dac_trim")}})

QV_MENU_ROW(tab_min_max_tracking_H95,
            {"|en|Min/Max Tracking",
             nullptr,
             {ValueEntry("min_max_tracking_mode"), MethodEntry("METHOD_reset_all_min_max"),
              MenuEntry("grp_min_max_parameter1_H95"), MenuEntry("grp_min_max_parameter2_H95"),
              MenuEntry("grp_min_max_parameter3_H95"), MenuEntry("grp_min_max_parameter4_H95")}})

}  // namespace qv
