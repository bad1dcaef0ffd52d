// The hot backup configuration of two sensors that may back each other up: the sensors' types and
// units checked, then hot backup switched on (the PV the average or the first good sensor, the
// non-PV alarms suspended), off (the alarms enabled, a PV of the user's choice) or given a new PV.

#include <array>
#include <string>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/HotBackupSteps.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr const char* kLoopNotice = "auto_loop_msg";
// This method's own warning before it changes the output (a blank after "output.").
constexpr const char* kOutputChangeWarning =
    "|en|Warning - Pressing Next will change device output. Put loop in manual.|en zz|Warning - Pressing OK will "
    "change device output. Put loop in manual.";
constexpr const char* kCompletion =
    "|en|Configure Hot Backup method is complete.\r\n\r\nWarning - Return control loop to automatic control.";
// The PV codes of the choices Sensor 1, Sensor 2, Differential, Average and First Good.
constexpr std::array<std::int16_t, 5> kPrimaryVariables = {2, 3, 0, qv::kHotBackupAverage, qv::kHotBackupFirstGood};

// After the output warning the loop notice runs on every end until the closing text gives it.
bool TakeLoopOutOfAutomatic(qv::MethodRun& run) {
  if (run.Acknowledge(kOutputChangeWarning)) return true;
  run.AddAbortMethod(kLoopNotice);
  return false;
}

// Hot backup needs both sensors: without one the method does not apply, and the values the run
// read are kept as at its other ends. True when the body must end.
bool EndUnlessBothSensorsUsed(qv::MethodRun& run, std::int32_t& used1, std::int32_t& used2) {
  if (qv::ReadSensorsInUse(run, 2174, 2175, used1, used2)) return true;
  if (used1 != 0 && used2 != 0) return false;
  if (!qv::TellBothSensorsNeeded(run)) run.Lib().SaveValues();
  return true;
}

bool Complete(qv::MethodRun& run) {
  run.RemoveAbortMethod(kLoopNotice);
  if (run.Acknowledge(kCompletion)) return true;
  run.Lib().SaveValues();
  return false;
}

// The non-PV alarms enabled, then a PV of the five the user picks.
void SwitchOff(qv::MethodRun& run, const qv::DDLocalValuePtr& status, std::int32_t& pvChoice) {
  auto& lib = run.Lib();
  if (TakeLoopOutOfAutomatic(run)) return;
  lib.Iassign("suspend_non_pv_alarm_mode", qv::kNonPvAlarmsEnabled);
  if (qv::WriteOrEnd(run, qv::kWriteNonPvAlarmMode, status)) return;
  if (run.Acknowledge("|en|Hot Backup has been disabled.")) return;
  if (run.SelectFromList("|en|Select Primary Variable:",
                         "|en|Sensor 1 Temperature;Sensor 2 Temperature;Differential Temperature;Average "
                         "Temperature;First Good Temperature",
                         pvChoice)) {
    return;
  }
  const bool known = pvChoice >= 0 && pvChoice < static_cast<std::int32_t>(kPrimaryVariables.size());
  lib.Iassign("primary_variable_code",
              known ? kPrimaryVariables[static_cast<std::size_t>(pvChoice)] : qv::kHotBackupFirstGood);
  if (qv::WriteOrEnd(run, qv::kWriteVariableMapping, status)) return;
  Complete(run);
}

// The PV the average or the first good sensor, then the non-PV alarms suspended.
void SwitchOn(qv::MethodRun& run, const qv::DDLocalValuePtr& status, std::int32_t& pvChoice) {
  auto& lib = run.Lib();
  if (TakeLoopOutOfAutomatic(run)) return;
  if (run.SelectFromList("|en|Select Hot Backup Primary Variable", "|en|Average Temperature;First Good Temperature",
                         pvChoice)) {
    return;
  }
  lib.Iassign("primary_variable_code", pvChoice == 0 ? qv::kHotBackupAverage : qv::kHotBackupFirstGood);
  lib.Iassign("suspend_non_pv_alarm_mode", qv::kNonPvAlarmsSuspended);
  if (qv::WriteOrEnd(run, qv::kWriteVariableMapping, status)) return;
  if (qv::WriteOrEnd(run, qv::kWriteNonPvAlarmMode, status)) return;
  if (run.Acknowledge("|en|Hot Backup has been enabled.")) return;
  Complete(run);
}

}  // namespace

QV_METHOD_ATTRS(METHOD_configure_hot_backup_new) {
  static const qv::MethodAttrsSpec spec{"Config Hot Backup", qv::kHotBackupHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// An unresolved sensor type ends the method (it is no sensor in use). The loop notice is registered
// once the user took the loop out of automatic control; the confirmations come only after the
// device took the writes, and a refused write is read again.
QV_METHOD_BODY(METHOD_configure_hot_backup_new) {
  std::int32_t snsr_1_used = 0;
  std::int32_t check_needed = 0;
  std::int32_t snsr_2_used = 0;
  std::int32_t hot_backup_used = 0;
  std::int32_t usrInput = 0;
  std::int32_t warning_label = 0;
  std::int32_t usrInput2 = 0;
  std::int32_t usrInput3 = 0;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("snsr_1_used", snsr_1_used), qv::Local("check_needed", check_needed),
              qv::Local("snsr_2_used", snsr_2_used), qv::Local("hot_backup_used", hot_backup_used),
              qv::Local("usrInput", usrInput), qv::Local("warning_label", warning_label),
              qv::Local("usrInput2", usrInput2), qv::Local("usrInput3", usrInput3), qv::Local("status", status)});

  run.IgnoreStatus();
  if (qv::RefuseProtectedOrLocked(run)) return;
  if (EndUnlessBothSensorsUsed(run, snsr_1_used, snsr_2_used)) return;
  std::int32_t hotBackupPvs = 0;
  if (qv::ReadHotBackup(run, hotBackupPvs, hot_backup_used)) return;
  const auto pair = qv::ReadSensorPair(run);
  check_needed = pair.Raw() ? 0 : 1;
  const bool typesDiffer = check_needed != 0 && pair.TypesDiffer();
  const bool unitsDiffer = check_needed != 0 && pair.UnitsDiffer();
  if (hot_backup_used != 0 && (typesDiffer || unitsDiffer)) {
    if (run.SelectFromList("|en|Hot Backup is enabled for the wrong sensor configurations. Select to disable Hot "
                           "backup or Abort and make sure both the sensors have the same raw sensor type or same "
                           "raw sensor units.",
                           "|en|Disable Hot Backup;Abort", usrInput)) {
      return;
    }
    if (usrInput != 0) {
      run.EndAtUsersChoice();
      run.ProcessAbort();
      return;
    }
    SwitchOff(run, status, usrInput2);
    return;
  }
  if (typesDiffer) {
    qv::RefuseWith(run,
                   "|en|Both sensors must be configured with same sensor type and sensor units before Hot "
                   "Backup can be configured.");
    return;
  }
  if (unitsDiffer) {
    qv::RefuseWith(run,
                   "|en|Both sensor 1 and sensor 2 units need to be raw (mV or Ohms) or both need to be in "
                   "temperature units for hot backup configuration.");
    return;
  }

  if (hot_backup_used != 0) {
    if (run.Acknowledge("|en|Hot Backup is enabled. Disabling Hot Backup will cause Non-PV alarms to be enabled.")) {
      return;
    }
    if (run.SelectFromList("|en|Disable Hot Backup? (Select No to reconfigure Hot Backup.)", "|en|Yes;No", usrInput)) {
      return;
    }
    if (usrInput == 0) {
      SwitchOff(run, status, usrInput2);
    } else {
      SwitchOn(run, status, usrInput3);
    }
    return;
  }
  if (run.Acknowledge("|en|Hot Backup is disabled. Enabling Hot Backup will cause Non-PV alarms to be suspended.")) {
    return;
  }
  if (run.SelectFromList("|en|Enable Hot Backup?", "|en|Yes;No", usrInput)) return;
  if (usrInput != 0) {
    run.EndAtUsersChoice();
    run.Lib().SaveValues();
    return;
  }
  SwitchOn(run, status, usrInput3);
}
