// Event notification: the control and event status code tables, the pending event bits and the
// notification control, whose texts are copied from the code tables at every run.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kCodeTable{.classFlags = CodeBits({DDClassFlag::Local})};

constexpr EnumRow kControlCodes[] = {
    {0, "Off", ""},
    {1, "Enable event notification on token-passing data link layer", ""},
    {2, "Enable event notification on TDMA data link layer", ""},
    {3, "Enable event notification on TDMA and token-passing data link layer", ""},
};

constexpr EnumRow kStatusCodes[] = {
    {1, "Configuration changed event pending", ""},
    {2, "Device status event pending", ""},
    {4, "More status available event pending", ""},
};

constexpr VariableBlock kEventStatus{.label = "Event Status",
                                     .help = "",
                                     .classFlags = CodeBits({DDClassFlag::Hart, DDClassFlag::Dynamic}),
                                     .handling = VarHandling::Read};
constexpr CopiedBitRow kEventStatusBits[] = {{0x01}, {0x02}, {0x04}};

constexpr VariableBlock kNotificationControl{
    .label = "Event Notification Control", .help = "", .classFlags = CodeBits({DDClassFlag::Hart})};
constexpr std::int32_t kNotificationControlValues[] = {0, 1, 2, 3};

}  // namespace

QV_VAR_ATTRS(event_nofication_control_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kCodeTable, kControlCodes);
}

QV_VAR_ATTRS(event_status_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kCodeTable, kStatusCodes);
}

QV_VAR_ATTRS(event_status) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kEventStatus, "event_status_codes",
                                   kEventStatusBits);
}

QV_VAR_ATTRS(event_notification_control_n) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kNotificationControl, "event_nofication_control_codes",
                                kNotificationControlValues);
}

}  // namespace qv
