// The device's counters of received STX, ACK and BACK messages: read-only two-byte unsigned
// values, identical but for their texts.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

VarSpec CounterSpec(const char* label, const char* help) {
  VarSpec spec{.label = label,
               .help = help,
               .classFlags = {DDClassFlag::Hart, DDClassFlag::Dynamic},
               .handling = {DDHandling::Read}};
  spec.type.typeCode = DDTypeCode::Unsigned;
  spec.type.size = 2;
  return spec;
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(STX_count) {
  static const qv::VarSpec spec = qv::CounterSpec("STX Count", "Count of STX messages received by this device");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(ACK_count) {
  static const qv::VarSpec spec = qv::CounterSpec("ACK Count", "Count of ACK messages received by this device");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(BACK_count) {
  static const qv::VarSpec spec = qv::CounterSpec("BACK Count", "Count of BACK messages received by this device");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
