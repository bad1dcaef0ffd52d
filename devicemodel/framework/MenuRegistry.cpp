#include "devicemodel/framework/MenuRegistry.h"

#include "devicemodel/framework/ItemDispatch.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "devicemodel/framework/NameTable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDMenu.h"

namespace qv {
namespace {

const char* const kMenuTable[] = {
    "overview_H95_both_sensors_configured", "sensor_values_status_group", "comm_status_H95", "configure_H95",
    "diagnostics_H95", "device_alerts_menu", "device_alerts_menu_h", "device_status_H95",
    "device_information_H95", "identification_H95", "revision_H95", "alarm_type_and_security_H95",
    "guided_setup_H95", "gr_diagnostic_suite_H95", "manual_setup_H95", "security_H95", "grp_HART_LOCK",
    "sensor_1_H95_two_wire_on_H95", "sensor1_limit_group", "CVD_1_H95", "sensor_2_H95_two_wire_on_H95",
    "sensor2_limit_group", "CVD_2_H95", "calculated_output_H95", "differential_H95", "first_good_H95",
    "average_H95", "diagnostics_manual_H95", "hot_backup_H95", "sensor_drift_H95",
    "sensor_process_diagnostics_H95", "analog_output_H95", "primary_variable_config_H95", "alarm_H95",
    "display_H95", "device_H95", "device_information_manual_H95", "noise_rejection_H95", "HART_H95",
    "grp_burst_mode_configuration_H95", "grp_variable_mapping_H95", "variable_H95", "primary_variable_H95",
    "secondary_variable_H95", "third_variable_H95", "fourth_variable_H95", "analog_output_grp_H95",
    "maintenance_H95", "device1_H95", "analog_calibration_H95", "tab_min_max_tracking_H95",
    "grp_min_max_parameter1_H95", "grp_min_max_parameter2_H95", "grp_min_max_parameter3_H95",
    "grp_min_max_parameter4_H95", "grp_min_max_tracking_mode_H95", "tab_thermocouple_diag_sensor1_H95",
    "tab_thermocouple_diag_sensor2_H95", "tc_diag_config_1", "tc_diag_config_2", "sensor_calibration_H95",
    "simulate_win_H95", "grp_device_variables_H95", "window_sensor_information_s1_H95",
    "window_sensor_information_s2_H95", "window_sensor_information_s1_s2_H95",
    "window_terminal_information_H95", "root_menu", "hot_key", "upload_variables",
    "configure_additional_messages_hh_menu", "configure_additional_messages_2_hh_menu",
    "configure_additional_messages_2_view_hh_menu", "configure_additional_messages_2_variables_hh_menu",
    "configure_additional_messages_3_hh_menu", "configure_additional_messages_3_view_hh_menu",
    "configure_additional_messages_3_variables_hh_menu", "communication_change_method_h7_variables"};

const NameTable& Table() {
  static const NameTable table(kMenuTable);
  return table;
}

}  // namespace

std::span<const char* const> MenuTable() { return kMenuTable; }

void RegisterMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& /*CommandList*/,
                   const DDItemListPtr& /*RelationList*/) {
  for (const char* name : kMenuTable) RegisterNewItem<DDMenu>(ComponentModel, name, DDItemKind::Menu);
}

DDMenuPtr DispatchMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
    DDMenuPtr& Obj) {
  return DispatchItemAttrs(Table(), &FindMenuAttrs, Kernel, ComponentModel, Name, Obj);
}

void RegisterEditDisplays(const IDDComponentsPtr& /*ComponentModel*/, const DDItemListPtr& /*CommandList*/,
                          const DDItemListPtr& /*RelationList*/) {}

DDEditDisplayPtr DispatchEditDisplayAttrs(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                                          const std::string& /*Name*/, DDEditDisplayPtr& Obj) {
  return Obj;
}

DDWriteAsOnePtr DispatchWriteAsOne(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                                   const std::string& /*Name*/, DDWriteAsOnePtr& Obj) {
  return Obj;
}

}  // namespace qv
