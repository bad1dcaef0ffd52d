// The trim units of both sensors, whose choices follow the sensor type as the digital units' do,
// and sensor 1's trim point limits and upper trim point value.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/sensors/SensorTrimPointVariables.h"
#include "devicemodel/variables/sensors/SensorTrimTexts.h"
#include "devicemodel/variables/sensors/SensorUnitSets.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// The unit of a sensor's trim points; the entries' texts come from units_code. No post-edit method.
VarSpec TrimUnits(SensorInput sensor, const char* label, const char* help) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = SensorUnitsType(sensor),
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor_1_upper_lower_trim_units) {
  static const qv::VarSpec spec = qv::TrimUnits(qv::SensorInput::Sensor1, qv::SensorTrimText::kSensor1TrimUnitsLabel,
                                                qv::SensorTrimText::kTrimUnitsHelp);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_upper_lower_trim_units) {
  static const qv::VarSpec spec =
      qv::TrimUnits(qv::SensorInput::Sensor2, "|en|Snsr 2 trim units", qv::SensorTrimText::kUserTrimHelp);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_KEPT_ROW(sensor_1_upper_trim_point_limit, qv::UpperTrimPointLimitRow)
QV_VAR_KEPT_ROW(sensor_1_lower_trim_point_limit, qv::LowerTrimPointLimitRow)

QV_VAR_ATTRS(sensor_1_upper_trim_point_value) {
  static const qv::VarSpec spec = qv::TrimPointValueRow(qv::TrimPoint::Upper, "Sensor 1 Upper Cal");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
