// Local stand-ins: the trim unit that command 142 reports (its own enumeration names only "none",
// text copied from units_code), and the two sensors' connections with the texts of the sensors'
// own connection variables but without "not used".

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/sensors/SensorTrimTexts.h"
#include "devicemodel/variables/VariableBuilder.h"

namespace qv {
namespace {

constexpr std::int32_t kNoUnit = 251;

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(trim_unit_local) {
  static const qv::VarSpec spec =
      qv::LocalSetupRow(qv::SensorTrimText::kSensor1TrimUnitsLabel, qv::SensorTrimText::kTrimUnitsHelp,
                        qv::EnumType(1, qv::kNoUnit, {{qv::kNoUnit}}, "units_code"));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

// Four wires only while sensor 2 is not used; the highest value stays 4 either way.
QV_VAR_ATTRS(sensor_1_connection_proxy) {
  static const qv::VarSpec spec =
      qv::LocalSetupRow(qv::SensorSetupText::kSensor1ConnectionLabel, qv::SensorSetupText::kConnectionHelp,
                        qv::ConditionalEnumType(1, 4, &qv::Sensor1ConnectionBranch,
                                                {
                                                    {qv::kTwoWireEntry, qv::kThreeWireEntry, qv::kFourWireEntry},
                                                    {qv::kTwoWireEntry, qv::kThreeWireEntry},
                                                }));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_connection_proxy) {
  static const qv::VarSpec spec =
      qv::LocalSetupRow(qv::SensorSetupText::kSensor2ConnectionLabel, qv::SensorSetupText::kConnectionHelp,
                        qv::EnumType(1, 3, {qv::kTwoWireEntry, qv::kThreeWireEntry}));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
