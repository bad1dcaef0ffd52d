// One sensor set-up meant for both sensors at once, kept locally by the set-up procedures: the
// sensor type, connection, units, damping and two-wire offset. The damping and offset start from
// a single sensor's rows; the units follow the type chosen here.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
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
QV_VAR_ROW(sensor_bothsame_type, qv::LocalSetupRow(qv::kBothSensorsLabel, qv::SensorSetupText::kSensorTypeHelp,
                                                   qv::EnumType(1, qv::kHighestSensorType, qv::SensorTypeEntries())))

// Two or three wires: four suit sensor 1 alone.
QV_VAR_ROW(sensor_bothsame_connection, qv::LocalSetupRow(qv::kBothSensorsLabel, qv::SensorSetupText::kConnectionHelp,
                                                         qv::EnumType(1, 3, {qv::kTwoWireEntry, qv::kThreeWireEntry})))

// The units suiting sensor_bothsame_type, texts copied from units_code; no label or help. A
// committed change warns about the units of the computed outputs.
QV_VAR_ROW(sensor_bothsame_digital_units,
           qv::LocalSetupRow(nullptr, nullptr, qv::SensorUnitsType(qv::SensorInput::BothSensors),
                             "METHOD_change_sensor_units"))

QV_VAR_ROW(sensor_bothsame_damping_value,
           qv::LocalFromSensorRow(qv::SensorDampingRow(), qv::DeviceVariableText::kDampingHelp))

// Writable whatever the sensor type and wiring; no help.
QV_VAR_ROW(sensor_bothsame_two_wire_offset, qv::LocalFromSensorRow(qv::TwoWireOffsetRow(), nullptr))
