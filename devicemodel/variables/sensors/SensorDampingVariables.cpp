// Damping and sensor serial number of the two sensors' device variables (the same rows for both
// sensors), and the analog output value in milliamperes.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

VarSpec SensorSerialNumber() { return SerialNumberMember("|en|Serial Number"); }

}  // namespace
}  // namespace qv

QV_VAR_KEPT_ROW(sensor1_damping_value, qv::SensorDampingRow)
QV_VAR_KEPT_ROW(sensor2_damping_value, qv::SensorDampingRow)
QV_VAR_KEPT_ROW(sensor1_serial_number, qv::SensorSerialNumber)
QV_VAR_KEPT_ROW(sensor2_serial_number, qv::SensorSerialNumber)

QV_VAR_ATTRS(ma_analog_output_1_value) {
  static const qv::VarSpec spec{
      .label = "|en|Analog Output Value",
      .help = "Analog Output- Measurable physical output which changes with respect to time, without user "
              "intervention."
              "|fr|Sortie analogique- Grandeur de sortie mesurable qui varie dans le temps sans intervention de "
              "l'utilisateur."
              "|de|Analogausgang- meßbarer physischer Ausgang der seinen Wert zeitweise ohne Zutun des Bedieners "
              "ändert."
              "|kt|anarogusyuturyoku - sokuteitino buturiteki syuturyokuha zikannni ookikukannkeisi yu-za-no "
              "kannsyouniha eikyousaremasenn.",
      .classFlags = {qv::DDClassFlag::AnalogOutput, qv::DDClassFlag::Dynamic},
      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
      .type = qv::FloatType("3.2f", "7.4f"),
      .constantUnit = "|en|mA",
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
