// Re-mapping the device variables into PV, SV, TV and QV: one choice and one write of command 51
// per dynamic variable, the choices fitted to the sensors in use.

#include <array>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "devicemodel/methods/VariableMappingSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr qv::MappingTexts kRemapTexts{
    .prompts = {"|en|Select Primary Variable", "|en|Select Second Variable", "|en|Select Third Variable",
                "|en|Select Fourth Variable"},
    .primaryBothSensors =
        "|en|Sensor 1 Temperature;Sensor 2 Temperature;Diff Temperature;Average Temperature;First "
        "Good Temperature",
    .primarySensor1 = "|en|Sensor 1 Temperature",
    .primarySensor2 = "|en|Sensor 2 Temperature",
    .hotBackupPrompt = "|en|Hot Backup is enabled.\r\nSelect PV",
    .hotBackupOptions = "|en|Average;First Good",
    .retryPrompt = "|en|Do you wish to correct the problem and try again?",
    .unmapWithOneSensor = true};
constexpr std::array<const char*, 4> kCodeVariables = {"primary_variable_code", "secondary_variable_code",
                                                       "tertiary_variable_code", "quaternary_variable_code"};

}  // namespace

QV_METHOD_ATTRS(METHOD_variable_remapping) {
  static const qv::MethodAttrsSpec spec{
      "|en|Re-map Variables",
      "|en|Variable re-mapping - Re-map the device variables into PV, SV, TV and QV. Generally sensor(s) should be "
      "configured before Variable Mapping.PV must be a properly configured choice."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A device variable chosen in this run for an earlier dynamic variable is refused for a later one
// ("Not Used" excepted) with the retry question, as a refused write is.
QV_METHOD_BODY(METHOD_variable_remapping) {
  std::vector<std::int32_t> v_id(4, 0);
  std::int32_t usrInput = 0;
  std::int32_t snsr_1_used = 0;
  std::int32_t snsr_2_used = 0;
  std::int32_t hot_backup_used = 0;
  std::int32_t i = 0;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("v_id", v_id), qv::Local("usrInput", usrInput), qv::Local("snsr_1_used", snsr_1_used),
              qv::Local("snsr_2_used", snsr_2_used), qv::Local("hot_backup_used", hot_backup_used), qv::Local("i", i),
              qv::Local("status", status)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  lib.SetRespCode(5, 1);
  lib.SetRespCode(9, 1);
  run.HandOver();
  if (run.Acknowledge(qv::kOutputChangeWarning)) return;
  run.AddAbortMethod("auto_loop_msg");
  run.AddAbortMethod("AM_re_read_mapping");
  if (qv::ReadSensorInUse(run, 0, 3999, snsr_1_used)) return;
  if (qv::ReadSensorInUse(run, 1, 4001, snsr_2_used)) return;
  if (run.SendCommand(50)) return;

  if (qv::SelectAndWriteMapping(run, snsr_1_used != 0, snsr_2_used != 0, kRemapTexts,
                                {usrInput, hot_backup_used, i, status})) {
    return;
  }

  run.RemoveAbortMethod("AM_re_read_mapping");
  if (run.SendCommand(50)) return;
  for (std::size_t slot = 0; slot < kCodeVariables.size(); ++slot) {
    if (run.VARID(kCodeVariables[slot], v_id[slot])) return;
  }
  // The mapping shown is the method's result: one the device did not give ends the run refused.
  for (const char* code : kCodeVariables) {
    if (qv::EndWhenNotRead(run, code)) return;
  }
  if (run.Acknowledge("|en|Variable mapping:\r\n  PV is %{0}\r\n  SV is %{1}\r\n  TV is %{2}\r\n  QV is %{3}",
                      qv::MethodRun::Ids(v_id))) {
    return;
  }
  run.RemoveAbortMethod("auto_loop_msg");
  run.Acknowledge("Warning - Return control loop to automatic control.");
}
