// Engineering units of the two sensors' device variables, whose choices follow the sensor type
// (texts copied from the common unit table), and the local temperature-units flag.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/sensors/SensorUnitSets.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// The digital units of one sensor; the entries' texts come from units_code.
VarSpec DigitalUnits(SensorInput sensor) {
  return VarSpec{
      .label = "Engineering Units",
      .help = DeviceVariableText::kUnitsHelp,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = SensorUnitsType(sensor),
      .postEditMethod = "METHOD_change_sensor_units",
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor1_digital_units) {
  static const qv::VarSpec spec = qv::DigitalUnits(qv::SensorInput::Sensor1);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor2_digital_units) {
  static const qv::VarSpec spec = qv::DigitalUnits(qv::SensorInput::Sensor2);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ROW(temperatureUnitsFixed, qv::VarSpec{
                                      .label = "",
                                      .help = "",
                                      .classFlags = {qv::DDClassFlag::Local},
                                      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
                                      .type = {.typeCode = qv::DDTypeCode::Unsigned, .size = 1},
                                  })
