// Sensor connection variables, as rows for the variable builder.

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"

namespace qv {
namespace {

// Four-wire connection is offered only while the second sensor is not used.
std::size_t Sensor1ConnectionBranch(const IDDKernelPtr& Kernel) {
  return VarNumber(Kernel, "sensor_2_type") == 250 ? 0 : 1;
}

}  // namespace
}  // namespace qv

// Only the enumeration of this variable is written here; its other attributes come with the rest
// of the sensor configuration variables.
QV_VAR_ATTRS(sensor_1_connection) {
  static const qv::VarSpec spec{
      .type = qv::ConditionalEnumType(
          1, 250, &qv::Sensor1ConnectionBranch,
          {{{2, "2 Wire", ""}, {3, "3 Wire", ""}, {4, "4 Wire", ""}, {250, "|en|Not Used", ""}},
           {{2, "2 Wire", ""}, {3, "3 Wire", ""}, {250, "|en|Not Used", ""}}}),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
