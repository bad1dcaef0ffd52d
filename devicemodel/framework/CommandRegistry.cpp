#include "devicemodel/framework/CommandRegistry.h"

#include "devicemodel/framework/ItemDispatch.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "devicemodel/framework/NameTable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"

namespace qv {
namespace {

const char* const kCommandTable[] = {
    "read_unique_identifier", "read_unique_identifier_with_tag", "read_unique_identifier_with_long_tag",
    "read_pv", "read_pv_current_and_percent_range", "read_dynamic_variables_and_pv_current",
    "read_device_variables_and_status", "write_polling_address", "read_loop_configuration",
    "read_dynamic_variable_classification", "read_pv_sensor_info", "read_pv_output_info", "read_message",
    "write_message", "read_tag_descriptor_date", "write_tag_descriptor_date", "read_final_assembly_number",
    "write_final_assembly_number", "read_long_tag", "write_long_tag", "reset_configuration_change_flag",
    "read_additional_device_status", "read_device_variables", "write_pv_damping_value",
    "write_pv_range_values", "set_pv_upper_range_value", "set_pv_lower_range_value",
    "enter_exit_fixed_pv_current_mode", "perform_self_test", "perform_device_reset", "write_pv_units",
    "trim_pv_current_dac_zero", "trim_pv_current_dac_gain", "write_pv_sensor_serial_number",
    "read_device_variable_assignments", "write_device_variable_assignments", "write_device_variable_units",
    "read_device_variable_information", "write_device_variable_damping_value",
    "write_device_variable_sensor_serial_number", "write_number_of_response_preambles", "lock_device",
    "squawk", "read_lock_device_state", "write_device_variable", "read_device_variable_trim_point",
    "read_device_variable_trim_guidelines", "write_device_variable_trim_point", "reset_device_variable_trim",
    "read_device_communication_statistics", "write_burst_period", "write_burst_trigger",
    "read_burst_mode_configuration", "write_burst_device_variables", "write_burst_command_number",
    "burst_mode_control", "read_all_dynamic_variables", "read_2_wire_ohms_lead_correction",
    "write_2_wire_ohms_lead_correction", "read_device_options", "read_max_number_device_sensors",
    "read_static_data_configuration", "write_static_data_configuration", "read_static_data_trim",
    "write_user_trim_upper", "write_user_trim_lower", "write_calibration_mode", "read_trim_units",
    "write_tc_degradation_threshold", "read_tc_degra_threshold_mode", "write_tc_degradation_mode",
    "read_a_to_d_conversion_info", "write_a_to_d_conversion_info", "read_meter_configuration",
    "write_meter_configuration", "write_alarm_levels", "read_suspend_non_pv_alarm_mode",
    "write_suspend_non_pv_alarm_mode", "read_special_sensor_coeff", "write_special_sensor_coeff",
    "read_open_sensor_holdoff_mode", "write_open_sensor_holdoff_mode", "read_logged_status",
    "clear_logged_status", "read_calibrator_mode", "write_calibrator_mode", "read_output_response_mode",
    "write_output_response_mode", "write_output_response_threshold", "read_alarm_levels",
    "read_drift_alert_options", "write_drift_alert_options", "write_min_max_configuration",
    "read_min_max_configuration", "read_min_max_values", "clear_min_max_values",
    "write_tc_resistance_configuration", "read_tc_resistance_information", "read_tc_resistance_value_status",
    "rebaseline_tc_resistance"};

const NameTable& Table() {
  static const NameTable table(kCommandTable);
  return table;
}

}  // namespace

std::span<const char* const> CommandTable() { return kCommandTable; }

void RegisterCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                      const DDItemListPtr& /*RelationList*/) {
  RequireList(CommandList);
  for (const char* name : kCommandTable)
    RegisterNewItem<DDCommand>(ComponentModel, name, DDItemKind::Command, CommandList);
}

DDCommandPtr DispatchCmdAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
    DDCommandPtr& Obj) {
  return DispatchItemAttrs(Table(), &FindCmdAttrs, Kernel, ComponentModel, Name, Obj);
}

}  // namespace qv
