#include "devicemodel/framework/VariableRegistry.h"

#include "devicemodel/framework/ItemDispatch.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "devicemodel/framework/NameTable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

const char* const kVariableTable[] = {
    "device_status", "units_code", "transfer_function_code", "material_code", "alarm_selection_code",
    "write_protect_code", "company_identification_code", "physical_signaling_codes", "flag_assignment",
    "operating_mode_code", "analog_output_numbers_code", "loop_current_mode_codes",
    "extended_device_status_codes", "lock_device_codes", "write_device_variable_codes",
    "device_variable_family_codes", "device_variable_classification_codes", "trim_point_codes",
    "capture_mode_codes", "physical_layer_type_codes", "lock_device_status_codes", "analog_channel_flags",
    "analog_channel_saturated_codes", "analog_channel_fixed_codes", "standardized_status_0_codes",
    "standardized_status_1_codes", "standardized_status_2_codes", "standardized_status_3_codes",
    "device_variable_code_codes", "time_set_codes", "real_time_clock_flag_codes", "si_control_codes",
    "device_profile_codes", "process_data_status", "limit_status", "device_family_status", "manufacturer_id",
    "private_label_distributor", "device_type", "write_protect", "physical_signaling_code", "operatingMode",
    "loop_current_mode", "device_flags", "device_profile", "country_code_codes", "master_mode_code",
    "extended_fld_device_status", "standardized_status_0", "standardized_status_1", "standardized_status_2",
    "standardized_status_3", "analog_channel_saturated1", "analog_channel_fixed1", "time_set",
    "real_time_clock_flag", "country_code", "si_control", "burst_trigger_units", "burst_mode_control_code",
    "burst_trigger_classification", "burst_message_trigger_mode_codes", "event_nofication_control_codes",
    "event_status_codes", "burst_mode_select", "burst_message_trigger_mode", "event_status",
    "event_notification_control_n", "device_status_mask", "extended_fld_device_status_mask",
    "standardized_status_0_mask", "standardized_status_1_mask", "standardized_status_2_mask",
    "standardized_status_3_mask", "analog_channel_saturated1_mask", "analog_channel_fixed1_mask",
    "device_status_latched_value", "dev_operating_mode_mask", "extended_fld_device_status_latched_value",
    "standardized_status_0_latched_value", "standardized_status_1_latched_value",
    "standardized_status_2_latched_value", "standardized_status_3_latched_value",
    "analog_channel_saturated1_latched_value", "analog_channel_fixed1_latched_value",
    "dev_operating_mode_latched_value", "lock_device_code", "lock_device_status_code", "response_code",
    "comm_status", "request_preambles", "universal_revision", "transmitter_revision", "software_revision",
    "hardware_revision", "device_id", "response_preambles", "max_num_device_variables",
    "config_change_counter", "tag", "longTag", "device_variable_code_1", "device_variable_code_2",
    "device_variable_code_3", "device_variable_code_4", "device_variable_code_5", "device_variable_code_6",
    "device_variable_code_7", "device_variable_code_8", "polling_address", "message", "descriptor", "date",
    "final_assembly_number", "device_specific_status_0", "device_specific_status_1",
    "device_specific_status_2", "device_specific_status_3", "device_specific_status_4",
    "device_specific_status_5", "loopCurrent", "loop_alarm_code", "loop_flags", "percentRange",
    "transfer_function", "upperRange_value", "lowerRange_value", "primary_variable_code",
    "secondary_variable_code", "tertiary_variable_code", "quaternary_variable_code", "device_variable_code",
    "device_variable_trim_code", "STX_count", "ACK_count", "BACK_count", "update_period_int",
    "max_update_period_int", "burst_variable_code_1", "burst_variable_code_2", "burst_variable_code_3",
    "burst_variable_code_4", "burst_variable_code_5", "burst_variable_code_6", "burst_variable_code_7",
    "burst_variable_code_8", "total_number_burst_messages", "burst_command_number", "trigger_level",
    "lock_device_code_local", "min_max_tracking_code_1", "tracked_device_variable_1", "min_max_units_1",
    "max_value_1", "min_value_1", "tracked_device_variable_2", "min_max_units_2", "max_value_2",
    "min_value_2", "tracked_device_variable_3", "min_max_units_3", "max_value_3", "min_value_3",
    "tracked_device_variable_4", "min_max_units_4", "max_value_4", "min_value_4", "tc_resistance_status_1",
    "tc_resistance_value_1", "tc_resistance_threshold_1", "tc_resistance_threshold_code_1",
    "tc_resistance_baseline_1", "tc_resistance_mode_code_1", "tc_resistance_status_2",
    "tc_resistance_value_2", "tc_resistance_threshold_2", "tc_resistance_threshold_code_2",
    "tc_resistance_baseline_2", "tc_resistance_mode_code_2", "min_max_tracking_mode", "sensor_1_type",
    "sensor_1_connection", "sensor_1_calibration_mode", "sensor_1_upper_lower_trim_units",
    "sensor_1_upper_trim_point_limit", "sensor_1_lower_trim_point_limit", "sensor_1_upper_trim_point_value",
    "sensor_1_lower_trim_point_value", "sensor_1_two_wire_offset", "sensor_1_tc_degra_mode",
    "sensor_1_tc_degra_thresh", "sensor_1_tc_resistance", "sensor_1_special_snsr_coeff_r0",
    "sensor_1_special_snsr_coeff_a", "sensor_1_special_snsr_coeff_b", "sensor_1_special_snsr_coeff_c",
    "sensor_1_special_snsr_coeff_alpha", "sensor_1_special_snsr_coeff_beta",
    "sensor_1_special_snsr_coeff_delta", "sensor_2_type", "sensor_2_connection", "sensor_2_calibration_mode",
    "sensor_2_upper_lower_trim_units", "sensor_2_upper_trim_point_limit", "sensor_2_lower_trim_point_limit",
    "sensor_2_upper_trim_point_value", "sensor_2_lower_trim_point_value", "sensor_2_two_wire_offset",
    "sensor_2_tc_degra_mode", "sensor_2_tc_degra_thresh", "sensor_2_tc_resistance",
    "sensor_2_special_snsr_coeff_r0", "sensor_2_special_snsr_coeff_a", "sensor_2_special_snsr_coeff_b",
    "sensor_2_special_snsr_coeff_c", "sensor_2_special_snsr_coeff_alpha", "sensor_2_special_snsr_coeff_beta",
    "sensor_2_special_snsr_coeff_delta", "sensor_number_variable_code", "sensor1_digital_units",
    "sensor1_digital_value", "sensor1_digital_value_local", "sensor1_upper_sensor_limit",
    "sensor1_lower_sensor_limit", "sensor1_minimum_span", "sensor1_damping_value", "sensor1_serial_number",
    "ma_analog_output_1_value", "sensor1_data_quality", "sensor1_not_used", "sensor_not_used",
    "sensor_degraded", "sensor_good", "sensor1_limit_status", "sensor1_family_status", "sensor1_fam_status",
    "sensor1_classification", "sensor1_UpdatePeriod_int", "sensor1_minimumLTP", "sensor1_maximumLTP",
    "sensor1_minimumUTP", "sensor1_maximumUTP", "sensor1_trim_support", "sensor1_minimum_trim_diff",
    "temperatureUnitsFixed", "write_device_variable_code", "sensor2_digital_units", "sensor2_digital_value",
    "sensor2_digital_value_local", "sensor2_upper_sensor_limit", "sensor2_lower_sensor_limit",
    "sensor2_minimum_span", "sensor2_damping_value", "sensor2_serial_number", "sensor2_data_quality",
    "sensor2_not_used", "sensor2_limit_status", "sensor2_family_status", "sensor2_fam_status",
    "sensor2_classification", "sensor2_UpdatePeriod_int", "sensor2_minimumLTP", "sensor2_maximumLTP",
    "sensor2_minimumUTP", "sensor2_maximumUTP", "sensor2_trim_support", "sensor2_minimum_trim_diff",
    "electronics_temperature_digital_units", "electronics_temperature_digital_value",
    "electronics_temperature_upper_sensor_limit", "electronics_temperature_lower_sensor_limit",
    "electronics_temperature_minimum_span", "electronics_temperature_damping_value",
    "electronics_temperature_serial_number", "electronics_temperature_data_quality",
    "electronics_temperature_limit_status", "electronics_temperature_family_status",
    "electronics_temperature_fam_status", "electronics_temperature_classification",
    "electronics_temperature_UpdatePeriod_int", "differential_digital_units", "differential_digital_value",
    "differential_upper_sensor_limit", "differential_lower_sensor_limit", "differential_minimum_span",
    "differential_damping_value", "differential_serial_number", "differential_data_quality",
    "differential_limit_status", "differential_family_status", "differential_fam_status",
    "differential_classification", "differential_UpdatePeriod_int", "average_digital_units",
    "average_digital_value", "average_upper_sensor_limit", "average_lower_sensor_limit",
    "average_minimum_span", "average_damping_value", "average_serial_number", "average_data_quality",
    "average_limit_status", "average_family_status", "average_fam_status", "average_classification",
    "average_UpdatePeriod_int", "first_good_digital_units", "first_good_digital_value",
    "first_good_upper_sensor_limit", "first_good_lower_sensor_limit", "first_good_minimum_span",
    "first_good_damping_value", "first_good_serial_number", "first_good_data_quality",
    "first_good_limit_status", "first_good_family_status", "first_good_fam_status",
    "first_good_classification", "first_good_UpdatePeriod_int", "not_used_measurement_digital_units",
    "not_used_measurement_digital_value", "not_used_measurement_upper_sensor_limit",
    "not_used_measurement_lower_sensor_limit", "not_used_measurement_minimum_span",
    "not_used_measurement_damping_value", "not_used_measurement_serial_number",
    "not_used_measurement_data_quality", "not_used_measurement_limit_status",
    "not_used_measurement_family_status", "not_used_measurement_fam_status",
    "not_used_measurement_classification", "not_used_measurement_UpdatePeriod_int", "device_options",
    "max_sensors", "a_to_d_conversion_info", "meter_option", "meter_decimal_point", "meter_bar_graph",
    "high_alarm_level", "high_alarm_level_local", "low_alarm_level", "low_alarm_level_local",
    "high_saturation_level", "high_saturation_level_local", "low_saturation_level",
    "low_saturation_level_local", "suspend_non_pv_alarm_mode", "open_sensor_holdoff_mode", "calibrator_mode",
    "output_response_mode", "output_response_threshold", "drift_limit_units", "drift_alert_option_code",
    "drift_alert_historical_byte", "drift_damping_value", "drift_limit", "logged_status_0", "logged_status_1",
    "logged_status_2", "logged_status_3", "logged_status_4", "current_upper_limit",
    "sensor_bothsame_special_snsr_coeff_r0", "sensor_bothsame_special_snsr_coeff_a",
    "sensor_bothsame_special_snsr_coeff_b", "sensor_bothsame_special_snsr_coeff_c",
    "sensor_bothsame_special_snsr_coeff_alpha", "sensor_bothsame_special_snsr_coeff_beta",
    "sensor_bothsame_special_snsr_coeff_delta", "sensor_bothsame_type", "sensor_bothsame_connection",
    "sensor_bothsame_digital_units", "sensor_bothsame_damping_value", "sensor_bothsame_two_wire_offset",
    "trim_unit_local", "sensor_1_connection_proxy", "sensor_2_connection_proxy", "select_messages_local",
    "compat_burst_vars_1_0", "compat_burst_vars_2_0", "compat_burst_vars_3_0", "compat_burst_vars_4_0",
    "compat_burst_vars_5_0", "compat_burst_vars_6_0", "compat_burst_vars_7_0", "compat_burst_mode_0",
    "compat_burst_cmd_1", "compat_burst_mode_1", "compat_burst_vars_0_1", "compat_burst_vars_1_1",
    "compat_burst_vars_2_1", "compat_burst_vars_3_1", "compat_burst_vars_0_1_local",
    "compat_burst_vars_1_1_local", "compat_burst_vars_2_1_local", "compat_burst_vars_3_1_local",
    "compat_burst_vars_4_1", "compat_burst_vars_5_1", "compat_burst_vars_6_1", "compat_burst_vars_7_1",
    "compat_update_per_int_1", "compat_max_update_per_int_1", "compat_burst_trig_mode_1",
    "compat_burst_trig_class_1", "compat_burst_trig_units_1", "compat_burst_trig_level_1",
    "compat_burst_cmd_2", "compat_burst_mode_2", "compat_burst_vars_0_2", "compat_burst_vars_1_2",
    "compat_burst_vars_2_2", "compat_burst_vars_3_2", "compat_burst_vars_0_2_local",
    "compat_burst_vars_1_2_local", "compat_burst_vars_2_2_local", "compat_burst_vars_3_2_local",
    "compat_burst_vars_4_2", "compat_burst_vars_5_2", "compat_burst_vars_6_2", "compat_burst_vars_7_2",
    "compat_update_per_int_2", "compat_max_update_per_int_2", "compat_burst_trig_mode_2",
    "compat_burst_trig_class_2", "compat_burst_trig_units_2", "compat_burst_trig_level_2",
    "burst_message_number", "alarm_saturation_type_ext_local", "burst_message_trigger_mode_local",
    "low_local", "high_local", "date_min", "min_time_stamp_int_1", "date_max", "max_time_stamp_int_1"};

const NameTable& Table() {
  static const NameTable table(kVariableTable);
  return table;
}

}  // namespace

std::span<const char* const> VariableTable() { return kVariableTable; }

void RegisterVariable(const IDDComponentsPtr& ComponentModel, const std::string& Name) {
  RegisterNewItem<DDVariable>(ComponentModel, Name.c_str(), DDItemKind::Variable);
}

void RegisterVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& /*CommandList*/,
                       const DDItemListPtr& /*RelationList*/) {
  for (const char* name : kVariableTable) RegisterNewItem<DDVariable>(ComponentModel, name, DDItemKind::Variable);
}

DDVariablePtr DispatchVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                               const std::string& Name, DDVariablePtr& Obj) {
  return DispatchItemAttrs(Table(), &FindVarAttrs, Kernel, ComponentModel, Name, Obj);
}

}  // namespace qv
