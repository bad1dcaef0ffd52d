// The device's collections, as rows for the collection builder: the dynamic variables with their
// analog output and range, the sensor configuration and min/max tracking groups, the measurement
// collection of each device variable, and the settings of the three compatible burst messages.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/relations/RelationBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Positions go only with references that pass through an array element, such as deviceVariables
// selected by a code variable. Members given by a plain variable name carry none.
constexpr SourcePosition Main(int line, int column) { return {DDSource::Main, line, column}; }

// A member with its texts.
CollectionMemberSpec Texts(CollectionMemberSpec member, const char* description, const char* help) {
  // The member arrives by value, so the texts are written to a local copy and returned. That lets
  // a row wrap Member(...) in place inside a braced list. Both texts are overwritten together: a
  // caller that wants to set one must still pass the other.
  member.description = description;
  member.help = help;
  return member;
}

// --- Analog output and range of the primary variable ---

constexpr const char* kAnalogLabel =
    "AI"
    "|fr|Entrée analogique"
    "|de|Analogeingang"
    "|kt|.b.AI.e.";

// Shared by the analog_io and scaling rows, as is the label above, so an edit here changes the
// texts of both collections.
constexpr const char* kAnalogHelp =
    "Analog Input- Takes a process input that has engineering units and may perform the following operations to "
    "that input: scale to create a percent range, apply a transfer function, ...";

constexpr const char* kAlarmCodeHelp =
    "Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects that the "
    "Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital Value "
    "representation may not be determinate.";

constexpr const char* kAnalogValueHelp =
    "Analog Output Value- Value that tracks the Digital Value representation, under normal operating modes.";

// The adjacent literals join into one string at compile time: a first text without a tag, then
// further texts each introduced by a tag between bars. A comma slipped in between the pieces would
// break the declaration, and a lost bar would run two texts together.
constexpr const char* kRangeUnitsDescription =
    "Rnge unit"
    "|fr|Unité échelle"
    "|de|Einheit"
    "|kt|rennzi tanni";

constexpr const char* kRangeUnitsHelp =
    "Range Unit- Engineering unit to be displayed with the Upper Range Value and Lower Range Value.";

constexpr const char* kLowerRangeHelp =
    "Lower Range Value- Defines the operational endpoint from which the Analog Value, and the 0% point of the "
    "Percent Range are derived. In addition, the Lower Range Value defines an operational endpoint which the "
    "alarms associated with the Analog Value, and the alarms associated with the Digital Value representation "
    "are derived.";

constexpr const char* kUpperRangeHelp =
    "Upper Range Value- Defines the operational endpoint from which the Analog Value, and the 100% point of the "
    "Percent Range are derived. In addition, the Upper Range Value defines an operational endpoint which the "
    "alarms associated with the Analog Value, and the alarms associated with the Digital Value representation "
    "are derived.";

constexpr const char* kPercentRangeHelp =
    "Percent of Range- Variable that tracks the Digital Value representation with respect to the range defined by "
    "the Lower Range Value and Upper Range Value, for normal operating modes. The units of this variable are "
    "always in percent.";

constexpr const char* kTransferFunctionDescription =
    "Xfer fnctn"
    "|fr|Fonct tr"
    "|de|Uebertr.funkt."
    "|kt|dennsou taipu";

constexpr const char* kTransferFunctionHelp =
    "Transfer Function- Defines the transformation function that will be applied from the Field Device Variable to "
    "the Analog Output, and Percent Range. The Transfer Function does not affect the Digital Value "
    "representation.";

// A dynamic variable's device variable: the element of deviceVariables that its code selects.
CollectionSpec DynamicVariable(const char* codeVariable, int line) {
  // Label and help are null, so BuildCollection leaves both as they are on the object. The empty
  // path {} ends the reference at the selected element itself and not at one of its members. For
  // the secondary variable the reference is deviceVariables indexed by secondary_variable_code, at
  // position 445, 61. The primary variable has its own row because it also carries RANGING and
  // DAQ.
  return CollectionSpec{
      nullptr, nullptr, {Member("DEVICE_VARIABLE", Ref("deviceVariables", codeVariable, {}, Main(line, 61)))}};
}

// --- Sensor configuration and min/max tracking ---

CollectionSpec SensorVariables(int n) {
  // The digit stands between two underscores here: n = 1 gives "sensor_1_", so SENSOR_TYPE becomes
  // sensor_1_type. The measurement variables use the other spelling, "sensor1_", and the two must
  // not be mixed.
  const std::string s = "sensor_" + std::to_string(n) + "_";
  // Each pair holds the member's name and the variable's name without its sensor prefix. The table
  // is shared by both sensors, so a pair added here appears in both collections and needs a
  // variable under sensor_1_ and under sensor_2_. The order of the pairs is the order of the
  // members.
  static const char* const members[][2] = {{"SENSOR_TYPE", "type"},
                                           {"SENSOR_CONN", "connection"},
                                           {"SENSOR_CALIB", "calibration_mode"},
                                           {"TRIM_UNITS", "upper_lower_trim_units"},
                                           {"UPPER_TRIM_LIMIT", "upper_trim_point_limit"},
                                           {"LOWER_TRIM_LIMIT", "lower_trim_point_limit"},
                                           {"UPPER_TRIM_VALUE", "upper_trim_point_value"},
                                           {"LOWER_TRIM_VALUE", "lower_trim_point_value"},
                                           {"TWO_WIRE_OFFSET", "two_wire_offset"},
                                           {"TC_DEGRA_MODE", "tc_degra_mode"},
                                           {"TC_DEGRA_THRESHOLD", "tc_degra_thresh"},
                                           {"TC_RESISTANCE", "tc_resistance"},
                                           {"SPECIAL_SENSOR_COEFF_R0", "special_snsr_coeff_r0"},
                                           {"SPECIAL_SENSOR_COEFF_A", "special_snsr_coeff_a"},
                                           {"SPECIAL_SENSOR_COEFF_B", "special_snsr_coeff_b"},
                                           {"SPECIAL_SENSOR_COEFF_C", "special_snsr_coeff_c"},
                                           {"SPECIAL_SENSOR_COEFF_ALPHA", "special_snsr_coeff_alpha"},
                                           {"SPECIAL_SENSOR_COEFF_DELTA", "special_snsr_coeff_delta"},
                                           {"SPECIAL_SENSOR_COEFF_BETA", "special_snsr_coeff_beta"}};
  // A number other than 1 takes the texts of sensor 2, while the variable names follow the number
  // itself. The rows pass 1 and 2 only; a third sensor would need its own texts here.
  CollectionSpec spec{n == 1 ? "|en|Sensor 1 Collection" : "|en|Sensor 2 Collection",
                      n == 1 ? "Collection of Sensor 1 Variables" : "Collection of Sensor 2 Variables",
                      {}};
  // The prefix is a std::string, so the + joins text; with two plain character pointers it would
  // not compile. The 19 pairs give 19 members, from sensor_1_type to
  // sensor_1_special_snsr_coeff_beta for the first sensor.
  for (const auto& member : members) spec.members.push_back(Member(member[0], s + member[1]));
  return spec;
}

// The group's number closes the variable name instead of standing inside it: group 3 reads
// tracked_device_variable_3, min_max_units_3, max_value_3 and min_value_3. The min_max_3_relation
// row ties the last three together as a unit and its two values, so a renamed variable has to
// change in both places. Label and help are not null here, so BuildCollection sets them, unlike
// those of DynamicVariable.
CollectionSpec Tracking(int n) {
  const std::string s = std::to_string(n);
  return CollectionSpec{"",
                        "",
                        {Member("TRACKING_VARIABLE", "tracked_device_variable_" + s),
                         Member("TRACKING_MIN_MAX_UNITS", "min_max_units_" + s), Member("TRACKING_MAX", "max_value_" + s),
                         Member("TRACKING_MIN", "min_value_" + s)}};
}

// --- Measurement collections of the device variables ---

constexpr const char* kUnitDescription =
    "Unit"
    "|fr|Unité phys"
    "|de|Phys.Einheit"
    "|kt|tanni";

// Used for the serial number member of each measurement collection, including those computed from
// both sensors, because MeasurementCollection varies the variable names and hardly the texts.
constexpr const char* kSerialNumberDescription =
    "Snsr s/n"
    "|fr|N° série capt"
    "|de|Sensor Seriennr."
    "|kt|sennsa- .b.S/N.e.";

// This and the help texts below are shared by all the measurement collections. They therefore
// speak of the device variable in general; wording that fits one sensor only would show up under
// the electronics temperature and the average too.
constexpr const char* kUnitHelp =
    "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value representation, Minimum "
    "Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and Upper Sensor Limit.";

constexpr const char* kValueHelp =
    "Field Device Variable Value- Digital value that changes magnitude with respect to time with no user "
    "intervention.";

constexpr const char* kUpperSensorLimitHelp =
    "Upper Sensor Limit Value- Defines the maximum usable value for the Upper Range Value.";

constexpr const char* kLowerSensorLimitHelp =
    "Lower Sensor Limit Value- Defines the minimum usable value for the Lower Range Value.";

constexpr const char* kMinimumSpanHelp =
    "Minimum Span Value- Defines the smallest allowable difference between the Upper Range Value and the Lower "
    "Range Value.";

constexpr const char* kDampingHelp =
    "Damping Value- Damping time constant applied to both the Digital Value representation and Analog Value of the "
    "respective Analog Output. The units of this variable are always in seconds.";

constexpr const char* kSerialNumberHelp =
    "Sensor Serial Number- Uniquely identifies the sensor from which the Digital Value representation or Field "
    "Device variable is primarily derived.";

constexpr const char* kDataQualityHelp =
    "Process Data Quality- Indicates the overall process data quality of the device variable value.";
constexpr const char* kLimitStatusHelp =
    "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
constexpr const char* kFamilyStatusHelp =
    "Device Family Status- Indicates additional status information on a device variable for a specific device "
    "family.";
constexpr const char* kClassificationHelp =
    "Classification- Indicates the unit code expansion table used for a particular dynamic or device variable.";

constexpr const char* kAmbientHelp =
    "Electronics Temperature- Temperature of the electronics that is responsible for the process measurements, and "
    "the HART communications.";

// The arguments that set one measurement collection apart from another. It holds bare pointers and
// owns nothing; the rows pass string literals, which live as long as the program.
struct Measurement {
  // Put directly in front of each variable's stem, so it has to end with its own underscore:
  // "sensor1_" and "digital_units" give sensor1_digital_units.
  const char* prefix;
  const char* label;
  const char* help;
  bool sensor;  // the two sensor inputs carry the trim members
  // Read only when sensor is true; the other rows pass 0. For a sensor it has to agree with the
  // digit in prefix, since the common members take their names from prefix and the trim members
  // from this number.
  int number;
};

// Builds 14 members that the device variables have in common and, for the two sensor inputs, 9
// trim members after them, 23 in all. The member names are the same from one collection to the
// next, so a reference can select an element of deviceVariables first and then ask for
// DIGITAL_UNITS without knowing which measurement it got.
CollectionSpec MeasurementCollection(const Measurement& m) {
  const std::string p = m.prefix;
  // The comparison is made on the std::string copy, so it compares characters. Comparing m.prefix
  // with the literal would compare two addresses.
  const bool notUsed = p == "not_used_measurement_";
  CollectionSpec spec{m.label, m.help, {}};
  // An alias into spec, which stays in place until it is returned after the last push_back.
  auto& members = spec.members;
  members.push_back(Texts(Member("DIGITAL_UNITS", p + "digital_units"), kUnitDescription, kUnitHelp));
  // The unused measurement is the one case with a description of its own for the value; the other
  // six collections pass the same text as each other.
  members.push_back(Texts(Member("DIGITAL_VALUE", p + "digital_value"), notUsed ? "Value" : "", kValueHelp));
  members.push_back(
      Texts(Member("UPPER_SENSOR_LIMIT", p + "upper_sensor_limit"), "|en|Upper Sensor Limit", kUpperSensorLimitHelp));
  members.push_back(
      Texts(Member("LOWER_SENSOR_LIMIT", p + "lower_sensor_limit"), "|en|Lower Sensor Limit", kLowerSensorLimitHelp));
  members.push_back(Texts(Member("MINIMUM_SPAN", p + "minimum_span"), "|en|Minimum Span", kMinimumSpanHelp));
  members.push_back(Texts(Member("DAMPING_VALUE", p + "damping_value"), "|en|PV Damping", kDampingHelp));
  members.push_back(
      Texts(Member("SENSOR_SERIAL_NUMBER", p + "serial_number"), kSerialNumberDescription, kSerialNumberHelp));
  members.push_back(Texts(Member("DATA_QUALITY", p + "data_quality"), "|en|Status", kDataQualityHelp));
  members.push_back(Texts(Member("LIMIT_STATUS", p + "limit_status"), "LS", kLimitStatusHelp));
  members.push_back(Texts(Member("DEVICE_FAMILY_STATUS", p + "family_status"), "Family status", kFamilyStatusHelp));
  // Two stems that are easy to confuse: sensor1_family_status is the DEVICE_FAMILY_STATUS member
  // above, and sensor1_fam_status is DEVICE_FAMILY.
  members.push_back(Member("DEVICE_FAMILY", p + "fam_status"));
  members.push_back(Texts(Member("CLASSIFICATION", p + "classification"), "Class", kClassificationHelp));
  // The one common member without a prefix: all seven measurement collections point at the same
  // variable, so it does not tell by itself which device variable it concerns.
  members.push_back(Member("SIMULATED", "write_device_variable_code"));
  members.push_back(Texts(Member("UPDATE_TIME_PERIOD", p + "UpdatePeriod_int"), "Update Period", ""));
  // The trim members exist for physical inputs only. The electronics temperature, the difference,
  // the average, the first good value and the unused measurement stop at the common members.
  if (m.sensor) {
    // Sensor variables come in two spellings, and the trim members need both. For number 2, s is
    // "sensor2_", as in sensor2_trim_support, and trim is "sensor_2_", as in
    // sensor_2_upper_trim_point_value.
    const std::string s = "sensor" + std::to_string(m.number) + "_";
    const std::string trim = "sensor_" + std::to_string(m.number) + "_";
    members.push_back(Member("TRIM_POINT_SUPPORT", s + "trim_support"));
    // These three are the same variables that SensorVariables lists as TRIM_UNITS,
    // UPPER_TRIM_VALUE and LOWER_TRIM_VALUE, so both collections show one value under different
    // member names.
    members.push_back(Member("TRIM_POINT_UNITS", trim + "upper_lower_trim_units"));
    members.push_back(Member("UPPER_TRIM_POINT", trim + "upper_trim_point_value"));
    members.push_back(Member("LOWER_TRIM_POINT", trim + "lower_trim_point_value"));
    // The bounds of the two trim points and their smallest difference go back to the s spelling,
    // for example sensor1_minimumLTP.
    members.push_back(Member("MINIMUM_LOWER_TRIM_POINT", s + "minimumLTP"));
    members.push_back(Member("MAXIMUM_LOWER_TRIM_POINT", s + "maximumLTP"));
    members.push_back(Member("MINIMUM_UPPER_TRIM_POINT", s + "minimumUTP"));
    members.push_back(Member("MAXIMUM_UPPER_TRIM_POINT", s + "maximumUTP"));
    members.push_back(Member("MINIMUM_TRIM_DIFFERENTIAL", s + "minimum_trim_diff"));
  }
  return spec;
}

// --- Compatible burst messages ---

CollectionSpec BurstMessage(int message) {
  // The three tables run in parallel: index i has to mean the same setting in names, message0 and
  // stems. A new setting needs an entry at the same place in each of them and a higher bound in
  // the loop below, where the 8 is written out.
  static const char* const names[] = {"COMMAND_NUMBER",     "UPDATE_PERIOD",        "MAX_UPDATE_PERIOD",
                                      "BURST_MODE_SELECT",  "BURST_TRIGGER_MODE",   "BURST_CLASSIFICATION",
                                      "BURST_UNIT",         "TRIGGER_LEVEL"};
  // Message 0 is bound to variables with names of their own, mostly without a number, so they
  // can't be derived from a stem. Only compat_burst_mode_0 follows the pattern of the other
  // messages.
  static const char* const message0[] = {"burst_command_number",       "update_period_int",
                                         "max_update_period_int",      "compat_burst_mode_0",
                                         "burst_message_trigger_mode", "burst_trigger_classification",
                                         "burst_trigger_units",        "trigger_level"};
  // Used for messages 1 and 2, with the number appended: message 1 reads compat_burst_cmd_1 and
  // compat_update_per_int_1.
  static const char* const stems[] = {"compat_burst_cmd_",       "compat_update_per_int_",    "compat_max_update_per_int_",
                                      "compat_burst_mode_",      "compat_burst_trig_mode_",   "compat_burst_trig_class_",
                                      "compat_burst_trig_units_", "compat_burst_trig_level_"};
  CollectionSpec spec;
  for (int i = 0; i < 8; ++i) {
    // For message 2 the last round, i = 7, gives TRIGGER_LEVEL the variable
    // compat_burst_trig_level_2; for message 0 it gives trigger_level.
    spec.members.push_back(
        Member(names[i], message == 0 ? std::string(message0[i]) : stems[i] + std::to_string(message)));
  }
  return spec;
}

}  // namespace
}  // namespace qv

using qv::Member;
using qv::Texts;

// A row becomes a whole procedure. The arguments are variadic because the braced specs contain
// commas, which the preprocessor would otherwise take as separators. The spec is a function-local
// static: it is built at the first call and reused, so it must not depend on Kernel,
// ComponentModel or Obj. What does depend on them, resolving the references, happens in
// BuildCollection at each call. The expansion stands outside namespace qv, hence the qualified
// names and the using declarations above.
#define QV_COLLECTION_ROW(item, ...)                                       \
  QV_COLLECTION_ATTRS(item) {                                              \
    static const qv::CollectionSpec spec = __VA_ARGS__;                    \
    return qv::BuildCollection(Kernel, ComponentModel, Obj, spec);         \
  }

// The primary variable is put together from three rows: analog_io and scaling are collections of
// their own, and primary_variable names them as DAQ and RANGING with the kind Collection, since
// they are not variables. In scaling, RANGE_UNITS has no variable of its own but goes through
// deviceVariables to the DIGITAL_UNITS of the element that primary_variable_code selects, so the
// range is shown in the unit of that measurement. The relations spell RANGING, UPPER_RANGE_VALUE
// and LOWER_RANGE_VALUE again in their paths, so a member renamed here has to be renamed there.
QV_COLLECTION_ROW(analog_io,
                  {qv::kAnalogLabel,
                   qv::kAnalogHelp,
                   {Texts(Member("ALARM_CODE", "loop_alarm_code"), "", qv::kAlarmCodeHelp),
                    Texts(Member("ANALOG_VALUE", "loopCurrent"), "|en|Analog Output Value", qv::kAnalogValueHelp),
                    Texts(Member("ANALOG_CHANNEL_FLAGS", "loop_flags"), "Channel flags",
                          "Analog Channel Flags- Defines the characteristics of the Analog Channel.")}})
QV_COLLECTION_ROW(scaling,
                  {qv::kAnalogLabel,
                   qv::kAnalogHelp,
                   {Texts(Member("RANGE_UNITS", qv::Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"},
                                                        qv::Main(505, 73))),
                          qv::kRangeUnitsDescription, qv::kRangeUnitsHelp),
                    Texts(Member("LOWER_RANGE_VALUE", "lowerRange_value"), "", qv::kLowerRangeHelp),
                    Texts(Member("UPPER_RANGE_VALUE", "upperRange_value"), "", qv::kUpperRangeHelp),
                    Texts(Member("PERCENT_RANGE", "percentRange"), "", qv::kPercentRangeHelp),
                    Texts(Member("TRANSFER_FUNCTION", "transfer_function"), qv::kTransferFunctionDescription,
                          qv::kTransferFunctionHelp)}})
QV_COLLECTION_ROW(primary_variable,
                  {nullptr,
                   nullptr,
                   {Member("DEVICE_VARIABLE", qv::Ref("deviceVariables", "primary_variable_code", {}, qv::Main(438, 61))),
                    Member("RANGING", "scaling", qv::DDItemKind::Collection),
                    Member("DAQ", "analog_io", qv::DDItemKind::Collection)}})
QV_COLLECTION_ROW(secondary_variable, qv::DynamicVariable("secondary_variable_code", 445))
QV_COLLECTION_ROW(tertiary_variable, qv::DynamicVariable("tertiary_variable_code", 452))
QV_COLLECTION_ROW(quaternary_variable, qv::DynamicVariable("quaternary_variable_code", 459))
QV_COLLECTION_ROW(sensor_1_variables, qv::SensorVariables(1))
QV_COLLECTION_ROW(sensor_2_variables, qv::SensorVariables(2))
QV_COLLECTION_ROW(tracking_1_variables, qv::Tracking(1))
QV_COLLECTION_ROW(tracking_2_variables, qv::Tracking(2))
QV_COLLECTION_ROW(tracking_3_variables, qv::Tracking(3))
QV_COLLECTION_ROW(tracking_4_variables, qv::Tracking(4))

QV_COLLECTION_ROW(sensor1_measurement,
                  qv::MeasurementCollection({"sensor1_",
                                             "Snsr1|fr|Capteur 1|de|Meßwert Sensor 1|kt|sennsa-1",
                                             "Sensor 1 Measurement- Measurement input that receives some analog "
                                             "information.",
                                             true, 1}))
QV_COLLECTION_ROW(sensor2_measurement,
                  qv::MeasurementCollection({"sensor2_",
                                             "Snsr2|fr|Capteur 2|de|Meßwert Sensor 2|kt|sennsa-2",
                                             "Sensor 2 Measurement- Measurement input that receives some analog "
                                             "information.",
                                             true, 2}))
QV_COLLECTION_ROW(ambient_temperature,
                  qv::MeasurementCollection({"electronics_temperature_", "|en|Term Temp", qv::kAmbientHelp, false, 0}))
QV_COLLECTION_ROW(differential_measurement,
                  qv::MeasurementCollection({"differential_",
                                             "Diff|fr|Diff|de|Differenzmessung|kt|.b.Diff.e.",
                                             "Differential Measurement is derived by computing the difference "
                                             "between snsr 1 and snsr 2 (s1-s2).Both sensors should be configured.",
                                             false, 0}))
QV_COLLECTION_ROW(sensor_avg_measurement,
                  qv::MeasurementCollection({"average_", "|en|Snsr Avg",
                                             "Sensor Averaging computes the average of the two sensors.Make sure both "
                                             "sensors are configured.",
                                             false, 0}))
QV_COLLECTION_ROW(sensor_fg_measurement,
                  qv::MeasurementCollection({"first_good_", "|en|1st Good", "First Good.", false, 0}))
QV_COLLECTION_ROW(not_used_measurement,
                  qv::MeasurementCollection({"not_used_measurement_", "|en|NUM",
                                             "Used for re-mapping PV, SV, TV and QV if they are not used.", false, 0}))

QV_COLLECTION_ROW(compat_burst_msg_0, qv::BurstMessage(0))
QV_COLLECTION_ROW(compat_burst_msg_1, qv::BurstMessage(1))
QV_COLLECTION_ROW(compat_burst_msg_2, qv::BurstMessage(2))
