// The device's arrays, as rows for the array builder.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/relations/RelationBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr std::int32_t kVariable = DDItemKind::Variable;
constexpr std::int32_t kArray = DDItemKind::Array;
constexpr std::int32_t kCollection = DDItemKind::Collection;

constexpr const char* kDeviceVariablesHelp =
    "Maxium Number of Device Variables- This indicates the last Device Variable code that a host application "
    "should expect to be found in the field device (e.g., when identifying the Device Variables using Command 54).";

// The device variables in their DD order; the burst and trim arrays take the first six and two.
std::vector<ArrayElementSpec> DeviceVariableElements(std::size_t count) {
  std::vector<ArrayElementSpec> elements = {
      {2, "sensor1_measurement", kCollection, "Sensor 1 Temp",
       "Sensor 1 Measurement- Measurement associated with Sensor 1 connection."},
      {3, "sensor2_measurement", kCollection, "Sensor 2 Temp",
       "Sensor 2 Measurement- Measurement associated with Sensor 2 connection."},
      {1, "ambient_temperature", kCollection, "Terminal Temp",
       "Terminal Temperature -Temperature associated with the terminal electronics that are responsible for the "
       "process measurement."},
      {0, "differential_measurement", kCollection, "Differential Temp",
       "Differential Measurement- Measurement derived by computing the difference between snsr 1 and snsr 2 "
       "(s1-s2)."},
      {4, "sensor_avg_measurement", kCollection, "Average Temp",
       "Sensor Averaging - Average of the measurements received from sensor 1 and sensor 2."},
      {5, "sensor_fg_measurement", kCollection, "First Good Temp", "First Good - First Good Measurement."},
      {250, "not_used_measurement", kCollection, "|en|Not Used", ""},
  };
  elements.resize(count);
  return elements;
}

ArraySpec DeviceVariables(std::size_t count) {
  return ArraySpec{"Max dev vars", kDeviceVariablesHelp, DeviceVariableElements(count)};
}

// Eight variables <prefix>0<suffix> ... <prefix>7<suffix>, or numbered from 1 when first is 1.
ArraySpec EightVariables(const std::string& prefix, const std::string& suffix, int first) {
  ArraySpec spec;
  for (std::int16_t i = 0; i < 8; ++i)
    spec.elements.push_back({i, prefix + std::to_string(i + first) + suffix, kVariable, "", ""});
  return spec;
}

}  // namespace
}  // namespace qv

#define QV_ARRAY_ROW(item, ...)                        \
  QV_ARRAY_ATTRS(item) {                               \
    static const qv::ArraySpec spec = __VA_ARGS__;     \
    return qv::BuildArray(Obj, spec);                  \
  }

QV_ARRAY_ROW(dynamic_variables, {nullptr,
                                 nullptr,
                                 {{1, "primary_variable", qv::kCollection},
                                  {2, "secondary_variable", qv::kCollection},
                                  {3, "tertiary_variable", qv::kCollection},
                                  {4, "quaternary_variable", qv::kCollection}}})
QV_ARRAY_ROW(sensor_variables, {"|en|Sensor Variables",
                                "Sensor Variables",
                                {{0, "sensor_1_variables", qv::kCollection, "Sensor 1", "Sensor 1 Variables"},
                                 {1, "sensor_2_variables", qv::kCollection, "Sensor 2", "Sensor 2 Variables"}}})
QV_ARRAY_ROW(tracking_variables, {"",
                                  "",
                                  {{1, "tracking_1_variables", qv::kCollection},
                                   {2, "tracking_2_variables", qv::kCollection},
                                   {3, "tracking_3_variables", qv::kCollection},
                                   {4, "tracking_4_variables", qv::kCollection}}})
QV_ARRAY_ROW(deviceVariables, qv::DeviceVariables(7))
QV_ARRAY_ROW(burst_deviceVariables, qv::DeviceVariables(6))
QV_ARRAY_ROW(trim_deviceVariables, qv::DeviceVariables(2))
QV_ARRAY_ROW(compat_burst_vars_0, qv::EightVariables("burst_variable_code_", "", 1))
QV_ARRAY_ROW(compat_burst_vars_1, qv::EightVariables("compat_burst_vars_", "_1", 0))
QV_ARRAY_ROW(compat_burst_vars_2, qv::EightVariables("compat_burst_vars_", "_2", 0))
QV_ARRAY_ROW(compat_burst_messages, {nullptr,
                                     nullptr,
                                     {{0, "compat_burst_msg_0", qv::kCollection},
                                      {1, "compat_burst_msg_1", qv::kCollection},
                                      {2, "compat_burst_msg_2", qv::kCollection}}})
QV_ARRAY_ROW(compat_burst_vars, {nullptr,
                                 nullptr,
                                 {{0, "compat_burst_vars_0", qv::kArray},
                                  {1, "compat_burst_vars_1", qv::kArray},
                                  {2, "compat_burst_vars_2", qv::kArray}}})
QV_ARRAY_ROW(factory_protection_array, {nullptr,
                                        nullptr,
                                        {{0, "polling_address", qv::kVariable},
                                         {1, "loop_current_mode", qv::kVariable},
                                         {2, "final_assembly_number", qv::kVariable}}})
