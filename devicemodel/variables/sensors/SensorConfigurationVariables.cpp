// How each of the two sensors is fitted: its type, its connection and its calibration mode. Both
// sensors share the rows; they differ in their labels and in the connections offered: sensor 1
// may have four wires only while sensor 2 is not used, sensor 2 never has four.

#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/sensors/SensorTrimTexts.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr const char* kCalibrationModeHelp =
    "Calibration or Trim Type- Factory default, or User defined calibration constants to be used in sensor "
    "computation.";

constexpr EnumEntrySpec kNotUsedEntry{kSensorNotUsed, "|en|Not Used"};

// The sensor types and, last, "not used".
std::vector<EnumEntrySpec> SensorTypesOrNotUsed() {
  auto types = SensorTypeEntries();
  types.push_back(kNotUsedEntry);
  return types;
}

const std::vector<EnumEntrySpec> kCalibrationModes = {
    {0, "|en|Factory Trim", "Use Factory default calibration constants only."},
    {1, "|en|User Trim", SensorTrimText::kUserTrimHelp},
};

VarSpec SensorType(const char* label) {
  return VarSpec{
      .label = label,
      .help = SensorSetupText::kSensorTypeHelp,
      .classFlags = {DDClassFlag::Device, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = EnumType(1, kSensorNotUsed, SensorTypesOrNotUsed()),
      .postEditMethod = "METHOD_change_min_max_type",
  };
}

VarSpec SensorConnection(const char* label, VarTypeSpec connections) {
  return VarSpec{
      .label = label,
      .help = SensorSetupText::kConnectionHelp,
      .classFlags = {DDClassFlag::Input, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = std::move(connections),
      .postEditMethod = "METHOD_change_min_max_connection",
  };
}

VarSpec CalibrationMode(const char* label) {
  return VarSpec{
      .label = label,
      .help = kCalibrationModeHelp,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = EnumType(1, 1, kCalibrationModes),
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor_1_type) {
  static const qv::VarSpec spec = qv::SensorType("Sensor 1 Type");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_type) {
  static const qv::VarSpec spec = qv::SensorType("Sensor 2 Type");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_1_connection) {
  static const qv::VarSpec spec = qv::SensorConnection(
      qv::SensorSetupText::kSensor1ConnectionLabel,
      qv::ConditionalEnumType(1, qv::kSensorNotUsed, &qv::Sensor1ConnectionBranch,
                              {
                                  {qv::kTwoWireEntry, qv::kThreeWireEntry, qv::kFourWireEntry, qv::kNotUsedEntry},
                                  {qv::kTwoWireEntry, qv::kThreeWireEntry, qv::kNotUsedEntry},
                              }));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_connection) {
  static const qv::VarSpec spec = qv::SensorConnection(
      qv::SensorSetupText::kSensor2ConnectionLabel,
      qv::EnumType(1, qv::kSensorNotUsed, {qv::kTwoWireEntry, qv::kThreeWireEntry, qv::kNotUsedEntry}));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_1_calibration_mode) {
  static const qv::VarSpec spec = qv::CalibrationMode("|en|Snsr 1 Cal Mode");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_calibration_mode) {
  static const qv::VarSpec spec = qv::CalibrationMode("|en|Snsr 2 Cal Mode");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
