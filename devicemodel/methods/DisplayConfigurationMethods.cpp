// The local display's configuration: the variables shown, the decimal places and the bar graph,
// written together with command 153.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {
constexpr std::int16_t kWriteMeter = 153;
}  // namespace

QV_METHOD_ATTRS(configure_display) {
  static const qv::MethodAttrsSpec spec{"|en|Configure Display", "Configure Display"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(configure_display) {
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status)});

  run.IgnoreStatus();
  if (qv::RefuseProtectedOrLocked(run)) return;
  if (run.GetDevVarValue("|en|Please select the variables to be displayed.\r\n\r\nVariables Displayed:",
                         "meter_option")) {
    return;
  }
  if (run.GetDevVarValue("|en|Decimal Places:", "meter_decimal_point")) return;
  if (run.GetDevVarValue("|en|Bar Graph:", "meter_bar_graph")) return;
  if (run.Send(kWriteMeter, status)) return;
  if (run.ResponseCheck(kWriteMeter, status)) return;
  if (run.Acknowledge("|en|Configure Display is completed.")) return;
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}
