// Variables that only the service methods use: the scale of the scaled output trim and the lock
// choice of the HART lock method. No command carries them.

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

VarSpec ScaleEnd() {
  return {.label = "",
          .help = "",
          .classFlags = {DDClassFlag::Local},
          .handling = {DDHandling::Read, DDHandling::Write},
          .type = FloatType(".3f", "8.3f")};
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(low_local) {
  static const qv::VarSpec spec = qv::ScaleEnd();
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(high_local) {
  static const qv::VarSpec spec = qv::ScaleEnd();
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(lock_device_code_local) {
  static const qv::VarSpec spec{.label = "HART Lock",
                                .classFlags = {qv::DDClassFlag::Local},
                                .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
                                .type = qv::EnumType(1, 3, {{0, "Unlock"}, {3, "Lock"}})};
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
