#include "devicemodel/framework/MethodRegistry.h"

#include "devicemodel/framework/ItemDispatch.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "devicemodel/framework/NameTable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDMethod.h"

namespace qv {
namespace {

const char* const kMethodTable[] = {
    "return_to_normal", "warning_message", "transmitter_dac_trim", "transmitter_loop_test",
    "leave_fixed_current_mode", "lock_unlock_device", "device_master_reset", "METHOD_change_hart_rev_basic",
    "METHOD_show_alert_level", "METHOD_show_dd_rev", "METHOD_sensor_1_temperature",
    "return_to_normal_and_original_output_temperature_sensor_1", "METHOD_sensor_2_temperature",
    "return_to_normal_and_original_output_temperature_sensor_2", "METHOD_reset_all_min_max",
    "METHOD_reset_parameter1", "METHOD_reset_parameter2", "METHOD_reset_parameter3",
    "METHOD_reset_parameter4", "METHOD_reset_baseline_resistance1", "METHOD_reset_baseline_resistance2",
    "METHOD_configure_thermocouple", "METHOD_configure_min_max", "finish_squawk", "AM_re_read_mapping",
    "scaled_dac_trim", "auto_loop_msg", "set_cvd_s1", "method_view_cvd_s1", "set_cvd_s2",
    "method_view_cvd_s2", "METHOD_configure_hot_backup_new", "sensor_drift_alert", "method_configure_device",
    "configure_display", "METHOD_reset_hot_backup", "Abort_turn_off_calibrator_method",
    "METHOD_abort_sensor_1_trim_factory", "METHOD_abort_sensor_2_trim_factory", "METHOD_sensor_trim_factory",
    "METHOD_variable_remapping", "METHOD_configure_hot_backup", "METHOD_configure_non_pv_errors", "self_test",
    "METHOD_preset_alarms", "METHOD_change_min_max_type", "METHOD_change_min_max_connection",
    "METHOD_Calibrate_Sensors", "METHOD_change_sensor_type_conn", "method_device_status_H95",
    "method_no_active_alerts_H95", "method_refresh_alert_H95", "invalid_configuration_s1_H95",
    "invalid_configuration_s2_H95", "electronics_failure_H95", "calibration_error_failed",
    "sensor_drift_alert_failed", "sensor_drift_alert_warn", "sensor1_open", "sensor2_open", "sensor1_short",
    "sensor2_short", "terminal_failure_H95", "grp_device_malfunction_H95", "calibration_error_H95",
    "hot_backup_active_H95", "hot_backup_active_1_H95", "sensor_drift_alert_warn_H95", "sensor_degraded_H95",
    "excess_emf_s1_H95", "excess_emf_s2_H95", "sensor1_out_of_operating_range_H95",
    "sensor2_out_of_operating_range_H95", "terminal_temperature_out_of_operating_range_H95",
    "primary_variable_out_of_limits_s1_H95", "analog_output_saturated_H95", "analog_output_fixed_H95",
    "config_changed_H95", "Method_simulate_H95", "non_pv_out_of_limits_H95", "method_clear_config_changed",
    "method_variable_summary_H95", "view_log", "clear_log", "METHOD_show_sensor_type_conn",
    "METHOD_sensor_input_trim", "method_find_device_H95", "METHOD_abort_turn_off_calibrator",
    "refresh_alerts", "configure_alarm_and_saturation_method", "return_to_auto", "configure_message_2_method",
    "configure_message_3_method", "change_polling_address_method", "communication_change_method_menu_display",
    "communication_change_method", "method_complete", "METHOD_change_sensor_units"};

const NameTable& Table() {
  static const NameTable table(kMethodTable);
  return table;
}

}  // namespace

std::span<const char* const> MethodTable() { return kMethodTable; }

void RegisterMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& /*CommandList*/,
                     const DDItemListPtr& /*RelationList*/) {
  for (const char* name : kMethodTable) RegisterNewItem<DDMethod>(ComponentModel, name, DDItemKind::Method);
}

DDMethodPtr DispatchMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
    DDMethodPtr& Obj) {
  return DispatchItemAttrs(Table(), &FindMethodAttrs, Kernel, ComponentModel, Name, Obj);
}

void DispatchMethodBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                        DDObjectPtr& Obj, bool& InAbort) {
  const std::string name = Name;
  if (!Table().Contains(name)) return;
  if (const auto procedure = FindMethodBody(name)) procedure(Kernel, ComponentModel, name, Obj, InAbort);
}

}  // namespace qv
