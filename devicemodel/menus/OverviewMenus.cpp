// The top of the hand-held menu tree: overview, device and communication status, sensor values,
// device information, configure, service tools and the alerts with their history.

#include "devicemodel/menus/MenuBuilder.h"
#include "devicemodel/menus/StatusLabels.h"

namespace qv {
namespace {

// The refresh method and the six status bytes that the status and alerts menus show.
std::vector<MenuEntrySpec> StatusEntries() {
  // Shared by device_status_H95 and the alerts menu, so a change here reaches both. The refresh
  // method comes first in each, ahead of the read-only bytes it is listed with.
  return {MethodEntry("refresh_alerts"),           ValueEntry("device_status"),
          ValueEntry("device_specific_status_0"), ValueEntry("device_specific_status_1"),
          ValueEntry("device_specific_status_2"), ValueEntry("device_specific_status_3"),
          ValueEntry("device_specific_status_4")};
}

std::vector<MenuEntrySpec> AlertEntries() {
  // StatusEntries returns a new vector by value, so adding to it here leaves the device status
  // menu unchanged: that one keeps seven entries while the alerts menu has eight.
  auto entries = StatusEntries();
  // Opens the History row below, which shows the logged bytes 0 to 4 in place of the current ones.
  entries.push_back(MenuEntry("device_alerts_menu_h"));
  return entries;
}

}  // namespace

// Rows are found by item name, so a MenuEntry text has to match the first argument of its target's
// row letter for letter; the compiler does not check it. Two of the rows below have a null
// constant label and name a function instead: CommStatusLabel and DeviceStatusLabel run at each
// build, so those titles can change while the entries stay the same. The helper calls inside the
// rows run once, at the first build, because the row is static.
QV_MENU_ROW(overview_H95_both_sensors_configured,
            {"|en|Overview",
             nullptr,
             {MenuEntry("device_status_H95"), MenuEntry("comm_status_H95"), ValueEntry("primary_variable_code"),
              MenuEntry("sensor_values_status_group"), ValueEntry("loopCurrent"), ValueEntry("upperRange_value"),
              ValueEntry("lowerRange_value"), MenuEntry("device_information_H95"),
              MethodEntry("transmitter_dac_trim")}})

QV_MENU_ROW(sensor_values_status_group,
            {"|en|Sensor Values/Status",
             nullptr,
             {DisplayEntry("sensor1_digital_value"), DisplayEntry("sensor1_data_quality"),
              DisplayEntry("sensor2_digital_value"), DisplayEntry("sensor2_data_quality")}})

QV_MENU_ROW(comm_status_H95,
            {nullptr,
             &CommStatusLabel,
             {ValueEntry("polling_address"), ValueEntry("compat_burst_mode_0"), ValueEntry("burst_command_number"),
              MethodEntry("communication_change_method")}})

QV_MENU_ROW(configure_H95, {"|en|Configure", nullptr, {MenuEntry("guided_setup_H95"), MenuEntry("manual_setup_H95")}})

QV_MENU_ROW(diagnostics_H95,
            {"|en|Service Tools",
             nullptr,
             {MenuEntry("device_alerts_menu"), MenuEntry("variable_H95"), MenuEntry("maintenance_H95"),
              MenuEntry("simulate_win_H95")}})

QV_MENU_ROW(device_alerts_menu, {"Alerts", nullptr, AlertEntries()})

QV_MENU_ROW(device_alerts_menu_h,
            {"History",
             nullptr,
             {MethodEntry("clear_log"), ValueEntry("logged_status_0"), ValueEntry("logged_status_1"),
              ValueEntry("logged_status_2"), ValueEntry("logged_status_3"), ValueEntry("logged_status_4")}})

QV_MENU_ROW(device_status_H95, {nullptr, &DeviceStatusLabel, StatusEntries()})

QV_MENU_ROW(device_information_H95,
            {"|en|Device Information",
             nullptr,
             {MenuEntry("identification_H95"), MenuEntry("revision_H95"), MenuEntry("alarm_type_and_security_H95")}})

}  // namespace qv
