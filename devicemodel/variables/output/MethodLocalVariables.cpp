// Variables that only the service methods use: the scale of the scaled output trim, the lock
// choice of the HART lock method and the alarm and saturation preset. No command carries them,
// and none sets handling.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

VarSpec ScaleEnd() {
  return {.label = "",
          .help = "",
          .classFlags = {DDClassFlag::Local},
          .type = FloatType(".3f", "8.3f")};
}

VarSpec AlarmSaturationType() {
  return {.label = "Alarm/Saturation Type",
          .help = "",
          .classFlags = {DDClassFlag::Local},
          .type = EnumType(1, 3, {{0, "NAMUR"}, {1, "THORNVALE"}, {2, "OTHER"}, {3, "EXIT"}})};
}

}  // namespace
}  // namespace qv

QV_VAR_ROW(alarm_saturation_type_ext_local, qv::AlarmSaturationType())

// The two ends of the scale share one row.
QV_VAR_KEPT_ROW(low_local, qv::ScaleEnd)
QV_VAR_KEPT_ROW(high_local, qv::ScaleEnd)

QV_VAR_ATTRS(lock_device_code_local) {
  static const qv::VarSpec spec{.label = "HART Lock",
                                .help = "If unlocked, the device can be accessed by any host.\r\n\r\n"
                                        "If lock is selected, all writes to the transmitter configuration are "
                                        "prevented, until any host unlocks the device."
                                        "|en zz|If unlocked, the device can be accessed by any host.If lock is "
                                        "selected, all writes to the transmitter configuration are prevented, until "
                                        "any host unlocks the device.",
                                .classFlags = {qv::DDClassFlag::Local},
                                .type = qv::EnumType(1, 3, {{0, "Unlock"}, {3, "Lock"}})};
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
