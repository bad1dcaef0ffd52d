// Device information and setup: identification, revisions, alarm type and security, guided and
// manual setup, the two sensors with their limits and sensor matching, calculated output, security.

#include "devicemodel/menus/MenuBuilder.h"

namespace qv {
namespace {

// A sensor's menu: its value, quality, type, connection, units, two-wire offset, damping and
// serial number, then its limits and its sensor matching.
MenuSpec SensorMenu(const char* label, const std::string& n) {
  // The names do not share one prefix: with n = "1" the value is sensor1_digital_value but the
  // type is sensor_1_type, and the two-wire offset, sensor_1_two_wire_offset, follows the second
  // form. Each name has to keep its own spelling. The last two entries open sensor1_limit_group
  // and CVD_1_H95, which have their own rows below, so a further sensor would need those two rows
  // as well as its main one.
  return {label,
          nullptr,
          {DisplayEntry("sensor" + n + "_digital_value"), DisplayEntry("sensor" + n + "_data_quality"),
           DisplayEntry("sensor_" + n + "_type"), DisplayEntry("sensor_" + n + "_connection"),
           DisplayEntry("sensor" + n + "_digital_units"), DisplayEntry("sensor_" + n + "_two_wire_offset"),
           DisplayEntry("sensor" + n + "_damping_value"), DisplayEntry("sensor" + n + "_serial_number"),
           MenuEntry("sensor" + n + "_limit_group"), MenuEntry("CVD_" + n + "_H95")}};
}

// Both limits use ValueEntry and so carry the read-only qualifier. The same two variables appear
// in the sensor information windows, there without the display qualifier.
MenuSpec SensorLimits(const std::string& n) {
  return {"|en|Sensor Limits",
          nullptr,
          {ValueEntry("sensor" + n + "_upper_sensor_limit"), ValueEntry("sensor" + n + "_lower_sensor_limit")}};
}

// Sensor matching: the four coefficients, the method that sets them and the one that shows them.
MenuSpec SensorMatching(const std::string& n) {
  // The prefix ends in an underscore so that the coefficient's letter can follow directly: for n =
  // "2" the first name is sensor_2_special_snsr_coeff_r0.
  const std::string prefix = "sensor_" + n + "_special_snsr_coeff_";
  // The coefficients are read-only in the menu, which leaves the method entries as its only ones
  // without that qualifier. Their names end in the bare sensor number, as in set_cvd_s1 and
  // method_view_cvd_s1.
  return {"Sensor Matching-CVD",
          nullptr,
          {ValueEntry(prefix + "r0"), ValueEntry(prefix + "a"), ValueEntry(prefix + "b"), ValueEntry(prefix + "c"),
           MethodEntry("set_cvd_s" + n), MethodEntry("method_view_cvd_s" + n)}};
}

}  // namespace

// Qualifiers belong to the entry and not to the variable, so the same item can differ between
// menus. Here tag, date and message are read-only, while device_information_manual_H95 lists them
// with the display qualifier alone; loop_alarm_code is the other way round, read-only in alarm_H95
// but not in alarm_type_and_security_H95. Changing one row therefore leaves the other menus as
// they were. The order of entries within a row is the order in which BuildMenu adds them.
QV_MENU_ROW(identification_H95,
            {"|en|Identification",
             nullptr,
             {ValueEntry("tag"), ValueEntry("longTag"), ValueEntry("device_type"), ValueEntry("device_id"),
              ValueEntry("final_assembly_number"), ValueEntry("date"), ValueEntry("descriptor"),
              ValueEntry("message")}})

QV_MENU_ROW(revision_H95,
            {"|en|Revisions",
             nullptr,
             {ValueEntry("universal_revision"), ValueEntry("transmitter_revision"), ValueEntry("hardware_revision"),
              ValueEntry("software_revision"), MethodEntry("METHOD_show_dd_rev")}})

QV_MENU_ROW(alarm_type_and_security_H95,
            {"|en|Alarm Type and Security",
             nullptr,
             {DisplayEntry("loop_alarm_code"), ValueEntry("high_saturation_level"), ValueEntry("low_saturation_level"),
              ValueEntry("high_alarm_level"), ValueEntry("low_alarm_level"), ValueEntry("write_protect"),
              DisplayEntry("lock_device_status_code")}})

QV_MENU_ROW(guided_setup_H95,
            {"|en|Guided Setup",
             nullptr,
             {MethodEntry("METHOD_change_sensor_type_conn"), MethodEntry("METHOD_Calibrate_Sensors"),
              MethodEntry("method_configure_device"), MethodEntry("configure_display"),
              MethodEntry("METHOD_configure_hot_backup"), MethodEntry("sensor_drift_alert"),
              MenuEntry("gr_diagnostic_suite_H95")}})

QV_MENU_ROW(gr_diagnostic_suite_H95,
            {"|en|Diagnostics Suite",
             nullptr,
             {MethodEntry("METHOD_configure_thermocouple"), MethodEntry("METHOD_configure_min_max")}})

QV_MENU_ROW(manual_setup_H95,
            {"|en|Manual Setup",
             nullptr,
             {MenuEntry("sensor_1_H95_two_wire_on_H95"), MenuEntry("sensor_2_H95_two_wire_on_H95"),
              MenuEntry("calculated_output_H95"), MenuEntry("diagnostics_manual_H95"), MenuEntry("analog_output_H95"),
              MenuEntry("display_H95"), MenuEntry("device_H95"), MenuEntry("HART_H95"), MenuEntry("security_H95")}})

QV_MENU_ROW(security_H95, {"|en|Security", nullptr, {ValueEntry("write_protect"), MenuEntry("grp_HART_LOCK")}})

QV_MENU_ROW(grp_HART_LOCK,
            {"|en|HART Lock", nullptr, {DisplayEntry("lock_device_status_code"), MethodEntry("lock_unlock_device")}})

QV_MENU_ROW(sensor_1_H95_two_wire_on_H95, SensorMenu("Sensor 1", "1"))
QV_MENU_ROW(sensor1_limit_group, SensorLimits("1"))
QV_MENU_ROW(CVD_1_H95, SensorMatching("1"))
QV_MENU_ROW(sensor_2_H95_two_wire_on_H95, SensorMenu("Sensor 2", "2"))
QV_MENU_ROW(sensor2_limit_group, SensorLimits("2"))
QV_MENU_ROW(CVD_2_H95, SensorMatching("2"))

QV_MENU_ROW(calculated_output_H95,
            {"|en|Calculated Output",
             nullptr,
             {MenuEntry("differential_H95"), MenuEntry("first_good_H95"), MenuEntry("average_H95")}})

}  // namespace qv
