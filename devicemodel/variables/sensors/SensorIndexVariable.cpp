// The sensor number of the per-sensor commands: an index into sensor_variables, whose element 0
// is sensor 1 and element 1 sensor 2. It lives in the model only; its handling is left alone.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

QV_VAR_ATTRS(sensor_number_variable_code) {
  static const qv::VarSpec spec{
      .label = "|en|Sensor Index",
      .help = "This variable is an index in to the sensor_variables array.",
      .classFlags = {qv::DDClassFlag::Local},
      .type = qv::IndexType(1, "sensor_variables"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
