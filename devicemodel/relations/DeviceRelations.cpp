// The device's unit and refresh relations, as rows for the relation builders.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/relations/RelationBuilder.h"

namespace qv {
namespace {

// The collections' source defines a helper of the same name; the unnamed namespace gives each its
// own copy, so the two don't clash at link time. Here only scaling_units_relation needs it.
constexpr SourcePosition Main(int line, int column) { return {DDSource::Main, line, column}; }
// The counterpart for places in the relations' own text. The source and the line belong together:
// a line number paired with the wrong helper would point into the other text.
constexpr SourcePosition Rel(int line, int column) { return {DDSource::Relations, line, column}; }

// dynamic_variables[1].RANGING.<member>, with the element's test at one place and the later tests
// at another.
ItemReference PvRange(const char* member, SourcePosition element, SourcePosition position) {
  // The index is a fixed std::int16_t, so the element does not depend on a code variable as it
  // does in the deviceVariables references. The path then takes two steps, first RANGING and then
  // the member.
  return Ref("dynamic_variables", std::int16_t{1}, {"RANGING", member}, element, position);
}

// Covers the relations whose unit variable has a fixed name. Where the unit is reached through a
// reference, as in scaling_units_relation and BurstTriggerUnits, the spec is written out instead.
UnitRelationSpec Units(const char* unitVariable, std::vector<VariableSpec> updates) {
  return UnitRelationSpec{V(unitVariable), std::move(updates)};
}

// The 24 variables read again when a sensor's type or connection changes.
std::vector<VariableSpec> SensorConnectionUpdates(int sensor, int rangeLine) {
  // The digit is needed in two spellings: sensor 1 gives sensor1_digital_units for the measurement
  // and, through trim, sensor_1_upper_trim_point_limit for the trim points.
  const std::string s = std::to_string(sensor);
  const std::string trim = "sensor_" + s + "_";
  // Four variables of the sensor itself come first, then the same four of the difference, the
  // average and the first good value. Those appear for either sensor because they draw on both
  // inputs. Five trim variables, the drift limit's unit and the two range values complete the
  // list: 16 + 5 + 1 + 2 = 24. The range values sit on consecutive lines, so rangeLine 144 places
  // the upper one at 144 and the lower one at 145.
  return {V("sensor" + s + "_digital_units"),
          V("sensor" + s + "_upper_sensor_limit"),
          V("sensor" + s + "_lower_sensor_limit"),
          V("sensor" + s + "_minimum_span"),
          V("differential_digital_units"),
          V("differential_upper_sensor_limit"),
          V("differential_lower_sensor_limit"),
          V("differential_minimum_span"),
          V("average_digital_units"),
          V("average_upper_sensor_limit"),
          V("average_lower_sensor_limit"),
          V("average_minimum_span"),
          V("first_good_digital_units"),
          V("first_good_upper_sensor_limit"),
          V("first_good_lower_sensor_limit"),
          V("first_good_minimum_span"),
          V(trim + "upper_lower_trim_units"),
          V(trim + "upper_trim_point_limit"),
          V(trim + "lower_trim_point_limit"),
          V(trim + "upper_trim_point_value"),
          V(trim + "lower_trim_point_value"),
          V("drift_limit_units"),
          V(PvRange("UPPER_RANGE_VALUE", Rel(rangeLine, 28), Rel(rangeLine, 36))),
          V(PvRange("LOWER_RANGE_VALUE", Rel(rangeLine + 1, 28), Rel(rangeLine + 1, 36)))};
}

UnitRelationSpec BurstTriggerUnits(std::int16_t message, int line) {
  // Going through the member names BURST_UNIT and TRIGGER_LEVEL avoids a special case for message
  // 0, whose variables are named differently from those of messages 1 and 2.
  return UnitRelationSpec{V(Ref("compat_burst_messages", message, {"BURST_UNIT"}, Rel(line, 30))),
                          {V(Ref("compat_burst_messages", message, {"TRIGGER_LEVEL"}, Rel(line + 1, 34)))}};
}

}  // namespace
}  // namespace qv

using qv::V;

// The static spec is built once, at the first call, and holds references unresolved.
// BuildUnitRelation resolves them at each call, so the cached spec does not pin the primary
// variable to the measurement it had at first.
#define QV_UNIT_ROW(item, ...)                                                          \
  QV_UNIT_RELATION(item) {                                                              \
    static const qv::UnitRelationSpec spec = __VA_ARGS__;                               \
    return qv::BuildUnitRelation(Kernel, ComponentModel, Obj, spec);                    \
  }
// The variables to read again come first in the braces and the watched ones second. Both are lists
// of the same type, so swapping them compiles and turns the relation round.
#define QV_REFRESH_ROW(item, ...)                                                       \
  QV_REFRESH_RELATION(item) {                                                           \
    static const qv::RefreshRelationSpec spec = __VA_ARGS__;                            \
    return qv::BuildRefreshRelation(Kernel, ComponentModel, Obj, spec);                 \
  }

// The unit of the range values is that of whichever measurement primary_variable_code selects, so
// it is a reference and not a name. Among the refresh rows, a changed upper or lower range value
// of dynamic_variables[1] has its digital value read again. The unit drift_limit_units is read
// again after a change of either sensor's type or connection, but in units_relation after a change
// of sensor 1's unit only.
QV_UNIT_ROW(scaling_units_relation,
            {V(qv::Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"}, qv::Main(464, 56))),
             {V("upperRange_value"), V("lowerRange_value")}})
QV_UNIT_ROW(min_max_1_relation, qv::Units("min_max_units_1", {V("max_value_1"), V("min_value_1")}))
QV_UNIT_ROW(min_max_2_relation, qv::Units("min_max_units_2", {V("max_value_2"), V("min_value_2")}))
QV_UNIT_ROW(min_max_3_relation, qv::Units("min_max_units_3", {V("max_value_3"), V("min_value_3")}))
QV_UNIT_ROW(min_max_4_relation, qv::Units("min_max_units_4", {V("max_value_4"), V("min_value_4")}))
QV_UNIT_ROW(sensor1_measurement_relation,
            qv::Units("sensor1_digital_units",
                      {V("sensor1_digital_value"), V("sensor1_digital_value_local"), V("sensor1_upper_sensor_limit"),
                       V("sensor1_lower_sensor_limit"), V("sensor1_minimum_span")}))
QV_UNIT_ROW(sensor2_measurement_relation,
            qv::Units("sensor2_digital_units",
                      {V("sensor2_digital_value"), V("sensor2_digital_value_local"), V("sensor2_upper_sensor_limit"),
                       V("sensor2_lower_sensor_limit"), V("sensor2_minimum_span")}))
QV_UNIT_ROW(differential_measurement_relation,
            qv::Units("differential_digital_units",
                      {V("differential_digital_value"), V("differential_upper_sensor_limit"),
                       V("differential_lower_sensor_limit"), V("differential_minimum_span")}))
QV_UNIT_ROW(average_measurement_relation,
            qv::Units("average_digital_units", {V("average_digital_value"), V("average_upper_sensor_limit"),
                                                V("average_lower_sensor_limit"), V("average_minimum_span")}))
QV_UNIT_ROW(ambient_temp_relation,
            qv::Units("electronics_temperature_digital_units",
                      {V("electronics_temperature_digital_value"), V("electronics_temperature_upper_sensor_limit"),
                       V("electronics_temperature_lower_sensor_limit"), V("electronics_temperature_minimum_span")}))
QV_UNIT_ROW(first_good_relation,
            qv::Units("first_good_digital_units", {V("first_good_digital_value"), V("first_good_upper_sensor_limit"),
                                                   V("first_good_lower_sensor_limit"), V("first_good_minimum_span")}))
QV_UNIT_ROW(sensor_1_trim_relation,
            qv::Units("sensor_1_upper_lower_trim_units",
                      {V("sensor_1_upper_trim_point_limit"), V("sensor_1_lower_trim_point_limit"),
                       V("sensor_1_upper_trim_point_value"), V("sensor_1_lower_trim_point_value")}))
QV_UNIT_ROW(sensor_2_trim_relation,
            qv::Units("sensor_2_upper_lower_trim_units",
                      {V("sensor_2_upper_trim_point_limit"), V("sensor_2_lower_trim_point_limit"),
                       V("sensor_2_upper_trim_point_value"), V("sensor_2_lower_trim_point_value")}))
QV_UNIT_ROW(drift_limit_relation, qv::Units("drift_limit_units", {V("drift_limit")}))
QV_UNIT_ROW(burst_trigger0_units_relation, qv::BurstTriggerUnits(0, 239))
QV_UNIT_ROW(burst_trigger1_units_relation, qv::BurstTriggerUnits(1, 244))
QV_UNIT_ROW(burst_trigger2_units_relation, qv::BurstTriggerUnits(2, 249))

QV_REFRESH_ROW(sensor_1_connection_relation,
               {qv::SensorConnectionUpdates(1, 144), {V("sensor_1_connection"), V("sensor_1_type")}})
QV_REFRESH_ROW(sensor_2_connection_relation,
               {qv::SensorConnectionUpdates(2, 174), {V("sensor_2_connection"), V("sensor_2_type")}})
QV_REFRESH_ROW(process_variable_range_values_relation,
               {{V(qv::Ref("dynamic_variables", std::int16_t{1}, {"DEVICE_VARIABLE", "DIGITAL_VALUE"},
                           qv::Rel(188, 27), qv::Rel(188, 43)))},
                {V(qv::PvRange("UPPER_RANGE_VALUE", qv::Rel(186, 27), qv::Rel(186, 35))),
                 V(qv::PvRange("LOWER_RANGE_VALUE", qv::Rel(187, 27), qv::Rel(187, 35)))}})
QV_REFRESH_ROW(units_relation, {{V("drift_limit_units")}, {V("sensor1_digital_units")}})
QV_REFRESH_ROW(TC_resistance_status_111,
               {{V("tc_resistance_status_1")}, {V("calibrator_mode"), V("tc_resistance_mode_code_1")}})
QV_REFRESH_ROW(TC_resistance_status_222,
               {{V("tc_resistance_status_2")}, {V("calibrator_mode"), V("tc_resistance_mode_code_2")}})
