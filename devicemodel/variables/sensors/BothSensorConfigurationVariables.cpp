// One sensor set-up meant for both sensors at once, kept locally by the set-up procedures: the
// sensor type, connection, units, damping and two-wire offset. The damping and offset start from
// a single sensor's rows; the units follow the type chosen here.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/sensors/SensorUnitSets.h"
#include "devicemodel/variables/VariableBuilder.h"

namespace qv {
namespace {

constexpr const char* kBothSensorsLabel = "Local variable for configuring both sensors same";
constexpr std::int32_t kHighestSensorType = 143;

// A single sensor's float row made local, read and write, under the shared label and with the
// help given (nullptr: not set); its formats and unit stay.
VarSpec LocalFromSensorRow(const VarSpec& row, const char* help) {
  VarSpec spec = LocalSetupRow(kBothSensorsLabel, help, row.type);
  spec.constantUnit = row.constantUnit;
  return spec;
}

}  // namespace
}  // namespace qv

// The sensor types without "not used".
QV_VAR_ATTRS(sensor_bothsame_type) {
  static const qv::VarSpec spec = qv::LocalSetupRow(qv::kBothSensorsLabel, qv::SensorSetupText::kSensorTypeHelp,
                                                    qv::EnumType(1, qv::kHighestSensorType, qv::SensorTypeEntries()));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Two or three wires: four suit sensor 1 alone.
QV_VAR_ATTRS(sensor_bothsame_connection) {
  static const qv::VarSpec spec = qv::LocalSetupRow(qv::kBothSensorsLabel, qv::SensorSetupText::kConnectionHelp,
                                                    qv::EnumType(1, 3, {qv::kTwoWireEntry, qv::kThreeWireEntry}));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// The units suiting sensor_bothsame_type, texts copied from units_code; no label or help. A
// committed change warns about the units of the computed outputs.
QV_VAR_ATTRS(sensor_bothsame_digital_units) {
  static const qv::VarSpec spec = [] {
    auto row = qv::LocalSetupRow(nullptr, nullptr, qv::SensorUnitsType(qv::SensorInput::BothSensors));
    row.postEditMethod = "METHOD_change_sensor_units";
    return row;
  }();
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_bothsame_damping_value) {
  static const qv::VarSpec spec = qv::LocalFromSensorRow(qv::SensorDampingRow(), qv::SensorDampingRow().help);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Writable whatever the sensor type and wiring; no help.
QV_VAR_ATTRS(sensor_bothsame_two_wire_offset) {
  static const qv::VarSpec spec = qv::LocalFromSensorRow(qv::TwoWireOffsetRow(), nullptr);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
