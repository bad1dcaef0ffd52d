// Min/max tracking, thermocouple diagnostics, sensor calibration, simulation, the sensor and
// terminal information windows, the root of the hand-held menu tree and the hot key.

#include "devicemodel/menus/MenuBuilder.h"

namespace qv {
namespace {

// Only the method's name takes the number without an underscore: n = "1" gives
// tracked_device_variable_1, max_value_1 and min_value_1, but METHOD_reset_parameter1. Adding the
// underscore for the sake of symmetry would name a different item.
MenuSpec MinMaxParameter(const char* label, const std::string& n) {
  return {label,
          nullptr,
          {ValueEntry("tracked_device_variable_" + n), DisplayEntry("max_value_" + n), DisplayEntry("min_value_" + n),
           MethodEntry("METHOD_reset_parameter" + n)}};
}

// The last entry leads to the row tc_diag_config_1 or tc_diag_config_2 further down, so n must be
// a number for which such a row exists. Resistance value and status carry the display qualifier
// without the read-only one.
MenuSpec ThermocoupleDiagnostic(const char* label, const std::string& n) {
  return {label,
          nullptr,
          {DisplayEntry("tc_resistance_value_" + n), DisplayEntry("tc_resistance_status_" + n),
           MenuEntry("tc_diag_config_" + n)}};
}

// The diagnostic's settings; the mode is read-only for sensor 1 only.
MenuSpec ThermocoupleConfig(MenuEntrySpec mode, const std::string& n) {
  // The mode arrives as a finished entry, since its qualifiers differ between the sensors, while
  // the rest is built from n. Here too the method's name has no underscore before the number:
  // METHOD_reset_baseline_resistance1. The mode entry has to name the same sensor as n, because
  // nothing compares the two.
  return {"TC Diag Config",
          nullptr,
          {std::move(mode), DisplayEntry("tc_resistance_threshold_" + n), DisplayEntry("tc_resistance_baseline_" + n),
           MethodEntry("METHOD_reset_baseline_resistance" + n)}};
}

// A sensor's type, value, connection and limits, each read-only.
std::vector<MenuEntrySpec> SensorInformation(const std::string& n) {
  // Two spellings are mixed on purpose of the item names: type and connection use "sensor_1_",
  // value and limits use "sensor1_". A common prefix would break some of the five names. These
  // entries have the read-only qualifier without the display one, unlike ValueEntry, which sets
  // both.
  return {ReadOnlyEntry("sensor_" + n + "_type"), ReadOnlyEntry("sensor" + n + "_digital_value"),
          ReadOnlyEntry("sensor_" + n + "_connection"), ReadOnlyEntry("sensor" + n + "_upper_sensor_limit"),
          ReadOnlyEntry("sensor" + n + "_lower_sensor_limit")};
}

// One function serves the single-sensor and the two-sensor windows. Entries come out sensor by
// sensor in the order of the list: {"1"} gives five entries, and {"1", "2"} gives ten, with the
// five of sensor 1 first. An empty list would give a window with its label and no entries.
MenuSpec SensorInformationWindow(std::initializer_list<const char*> sensors) {
  MenuSpec spec{"|en|Sensor Information", nullptr, {}};
  for (const char* n : sensors) {
    // Held in a local because the insert needs begin and end of the same vector; two separate
    // calls would return two unrelated ones.
    auto entries = SensorInformation(n);
    spec.entries.insert(spec.entries.end(), entries.begin(), entries.end());
  }
  return spec;
}

}  // namespace

// The number passed to a helper must agree with the one in the item's name, since the row's name
// is not used to derive it. For the configuration rows the number appears twice, in the mode entry
// and in n. The mode is a ValueEntry for sensor 1 and a DisplayEntry for sensor 2, so the two rows
// cannot be merged into one call that takes only n. The sensor windows pass a braced list, which
// keeps "1", "2" together as one argument.
QV_MENU_ROW(grp_min_max_parameter1_H95, MinMaxParameter("Parameter 1", "1"))
QV_MENU_ROW(grp_min_max_parameter2_H95, MinMaxParameter("Parameter 2", "2"))
QV_MENU_ROW(grp_min_max_parameter3_H95, MinMaxParameter("Parameter 3", "3"))
QV_MENU_ROW(grp_min_max_parameter4_H95, MinMaxParameter("Parameter 4", "4"))

QV_MENU_ROW(grp_min_max_tracking_mode_H95,
            {"Min/Max Tracking Mode|en zz|Min/Max Mode",
             nullptr,
             {ValueEntry("min_max_tracking_mode"), MethodEntry("METHOD_reset_all_min_max")}})

QV_MENU_ROW(tab_thermocouple_diag_sensor1_H95, ThermocoupleDiagnostic("T/C Diag - Snsr 1", "1"))
QV_MENU_ROW(tab_thermocouple_diag_sensor2_H95, ThermocoupleDiagnostic("T/C Diag - Snsr 2", "2"))
QV_MENU_ROW(tc_diag_config_1, ThermocoupleConfig(ValueEntry("tc_resistance_mode_code_1"), "1"))
QV_MENU_ROW(tc_diag_config_2, ThermocoupleConfig(DisplayEntry("tc_resistance_mode_code_2"), "2"))

QV_MENU_ROW(sensor_calibration_H95,
            {"|en|Sensor Calibration",
             nullptr,
             {MethodEntry("METHOD_Calibrate_Sensors"), MethodEntry("METHOD_sensor_trim_factory"),
              ValueEntry("sensor_1_lower_trim_point_value"), ValueEntry("sensor_1_upper_trim_point_value"),
              ValueEntry("sensor_2_lower_trim_point_value"), ValueEntry("sensor_2_upper_trim_point_value"),
              DisplayEntry("calibrator_mode")}})

QV_MENU_ROW(simulate_win_H95,
            {"|en|Simulate", nullptr, {MethodEntry("transmitter_loop_test"), MenuEntry("grp_device_variables_H95")}})

QV_MENU_ROW(grp_device_variables_H95,
            {"|en|Device Variables",
             nullptr,
             {MethodEntry("METHOD_sensor_1_temperature"), MethodEntry("METHOD_sensor_2_temperature")}})

QV_MENU_ROW(window_sensor_information_s1_H95, SensorInformationWindow({"1"}))
QV_MENU_ROW(window_sensor_information_s2_H95, SensorInformationWindow({"2"}))
QV_MENU_ROW(window_sensor_information_s1_s2_H95, SensorInformationWindow({"1", "2"}))

QV_MENU_ROW(window_terminal_information_H95,
            {"|en|Terminal Temperature Information",
             nullptr,
             {ReadOnlyEntry("electronics_temperature_upper_sensor_limit"),
              ReadOnlyEntry("electronics_temperature_lower_sensor_limit")}})

// The label joins its English, French, German and romanised Japanese texts.
QV_MENU_ROW(root_menu,
            {"Online"
             "|fr|Exploitation"
             "|de|Online"
             "|kt|onnrainn",
             nullptr,
             {MenuEntry("overview_H95_both_sensors_configured"), MenuEntry("configure_H95"),
              MenuEntry("diagnostics_H95")}})

QV_MENU_ROW(hot_key,
            {"Hot key"
             "|fr|Touche rapide"
             "|de|Blitztaste"
             "|kt|holtutoki-",
             nullptr,
             {DisplayEntry("sensor1_digital_units"), DisplayEntry("sensor2_digital_units"),
              DisplayEntry("upperRange_value"), DisplayEntry("lowerRange_value"),
              MethodEntry("transmitter_loop_test")}})

}  // namespace qv
