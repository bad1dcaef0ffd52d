// The upload menu: the one parameter list of uploads, downloads, compares, verification, export
// and the persisted data set. It keeps the label its object was created with; no entry carries a
// qualifier.

#include "devicemodel/menus/DeviceVariableEntry.h"
#include "devicemodel/menus/MenuBuilder.h"

namespace qv {
namespace {

MenuEntrySpec PrimaryVariableMember(const char* member, int line) {
  return DeviceVariableEntry("primary_variable_code", member, {DDSource::Main, line, 48}, false, false);
}

}  // namespace

QV_MENU_ROW(upload_variables,
            {nullptr,
             nullptr,
             {VariableEntry("sensor_1_type"),
              VariableEntry("sensor_1_connection"),
              VariableEntry("sensor_2_type"),
              VariableEntry("sensor_2_connection"),
              VariableEntry("primary_variable_code"),
              PrimaryVariableMember("DIGITAL_UNITS", 1350),
              VariableEntry("lowerRange_value"),
              VariableEntry("upperRange_value"),
              PrimaryVariableMember("DAMPING_VALUE", 1353),
              VariableEntry("high_alarm_level"),
              VariableEntry("low_alarm_level"),
              VariableEntry("high_saturation_level"),
              VariableEntry("low_saturation_level"),
              VariableEntry("meter_option"),
              VariableEntry("meter_decimal_point"),
              VariableEntry("meter_bar_graph"),
              VariableEntry("a_to_d_conversion_info"),
              VariableEntry("output_response_mode"),
              VariableEntry("output_response_threshold"),
              VariableEntry("drift_limit_units"),
              VariableEntry("drift_damping_value"),
              VariableEntry("drift_limit"),
              VariableEntry("tag"),
              VariableEntry("descriptor"),
              VariableEntry("date"),
              VariableEntry("message")}})

}  // namespace qv
