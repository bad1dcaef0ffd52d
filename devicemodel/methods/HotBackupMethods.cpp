// Hot backup and the sensor drift alert: hot backup switched on or off, its reset (the
// suspend-non-PV-alarm mode written Disabled, the primary variable assignment written back, the
// mode written Enabled) and the drift alert's configuration.

#include <string>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/HotBackupSteps.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

using qv::kWriteDriftAlert;
constexpr auto kWriteMapping = qv::kWriteVariableMapping;
constexpr auto kWriteMode = qv::kWriteNonPvAlarmMode;
// These two names speak of the suspend mode, not of the alarms: with the mode disabled the alarms
// are enabled, and with the mode enabled they are suspended. Swapping them would reverse every
// switch below.
constexpr std::int16_t kModeDisabled = qv::kNonPvAlarmsEnabled;
constexpr std::int16_t kModeEnabled = qv::kNonPvAlarmsSuspended;
// The sensor type value that SensorsComparable takes as a sensor not in use.
constexpr std::int16_t kNotUsed = 250;
// The upper limit, itself allowed, must agree with the "between 0 and 32" in the damping prompt.
constexpr double kLongestDriftDamping = 32.0;

// Both sensors in use with units that can be compared: two temperatures, or both millivolt, or
// both ohm.
bool SensorsComparable(qv::IDDBuiltinLib& lib) {
  if (lib.IvarValue("sensor_1_type") == kNotUsed || lib.IvarValue("sensor_2_type") == kNotUsed) return false;
  const auto first = lib.IvarValue("sensor1_digital_units");
  const auto second = lib.IvarValue("sensor2_digital_units");
  // Units 32 to 35 count as temperatures and may be mixed, so 32 with 33 passes. Units 36 and 37
  // must match exactly: 36 with 36 passes, 36 with 37 does not. An equal pair outside these
  // values, such as 38 with 38, fails too.
  const auto temperature = [](std::int16_t units) { return units >= 32 && units <= 35; };
  return (temperature(first) && temperature(second)) || (first == second && (first == 36 || first == 37));
}

}  // namespace

QV_METHOD_ATTRS(METHOD_configure_hot_backup) {
  static const qv::MethodAttrsSpec spec{"|en|Config Hot Backup", qv::kHotBackupHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// An unresolved sensor type ends the method (it is no sensor in use); the texts that hot backup was
// switched come only after the device took the writes.
QV_METHOD_BODY(METHOD_configure_hot_backup) {
  std::int32_t snsr_1_used = 0;
  std::int32_t snsr_2_used = 0;
  std::int32_t hot_backup_used = 0;
  std::int32_t usrInput = 0;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("snsr_1_used", snsr_1_used), qv::Local("snsr_2_used", snsr_2_used),
              qv::Local("hot_backup_used", hot_backup_used), qv::Local("usrInput", usrInput)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  // Throughout these bodies a true result means that the method must end, so each such call is
  // followed by a return. Dropping one would let later prompts or writes run after the end.
  if (qv::RefuseWriteProtected(run)) return;
  if (qv::ReadSensorsInUse(run, 4184, 4185, snsr_1_used, snsr_2_used)) return;
  if (snsr_1_used == 0 || snsr_2_used == 0) {
    qv::TellBothSensorsNeeded(run);
    return;
  }
  std::int32_t hotBackupPvs = 0;
  // The call needs both outputs, but only hot_backup_used matters here. It is 1 only if the
  // primary variable is the average or first good one and the mode reads as on.
  if (qv::ReadHotBackup(run, hotBackupPvs, hot_backup_used)) return;
  // The direction is fixed here, before the first question, because usrInput is reused below for
  // the choice of the primary variable.
  const bool on = hot_backup_used != 0;
  if (run.Acknowledge(on ? "|en|Hot Backup is enabled. Disabling Hot Backup will cause Non-PV alarms to be enabled."
                         : "|en|Hot Backup is disabled. Enabling Hot Backup will cause Non-PV alarms to be "
                           "suspended.")) {
    return;
  }
  if (run.SelectFromList(on ? "|en|Disable Hot Backup?" : "|en|Enable Hot Backup?", "|en|Yes;No", usrInput)) return;
  if (usrInput != 0) {
    run.EndAtUsersChoice();
    return;
  }
  if (run.Acknowledge(qv::kOutputChangeWarning)) return;
  // Registered after the warning is acknowledged and before the first write, so a user who
  // answered No has already left without the loop notice.
  run.AddAbortMethod("auto_loop_msg");
  if (on) {
    // Switching off writes only the mode. The primary variable keeps its average or first good
    // assignment, which ReadHotBackup reports as pvs 1 with on 0.
    lib.Iassign("suspend_non_pv_alarm_mode", kModeDisabled);
    if (qv::WriteOrEnd(run, kWriteMode, status)) return;
    if (run.Acknowledge("|en|Hot Backup has been disabled.")) return;
  } else {
    if (run.SelectFromList("|en|Select Hot Backup PV", "|en|Average;First Good", usrInput)) return;
    // List index 0 is Average, 1 is First Good.
    lib.Iassign("primary_variable_code", usrInput != 0 ? qv::kHotBackupFirstGood : qv::kHotBackupAverage);
    lib.Iassign("suspend_non_pv_alarm_mode", kModeEnabled);
    // The mapping goes first, so that the alarms are not suspended for a primary variable the
    // device refused: if this call ends the method, the mode is not sent.
    if (qv::WriteOrEnd(run, kWriteMapping, status)) return;
    if (qv::WriteOrEnd(run, kWriteMode, status)) return;
    if (run.Acknowledge("|en|Hot Backup has been enabled.")) return;
  }
  // The closing text gives the reminder about the loop itself, so the registered notice is taken
  // off first and the user does not get it twice.
  run.RemoveAbortMethod("auto_loop_msg");
  run.Acknowledge("Warning - Return control loop to automatic control.");
}

QV_METHOD_ATTRS(METHOD_reset_hot_backup) {
  static const qv::MethodAttrsSpec spec{"|en|Reset Hot Backup", "|en|Reset Hot Backup"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The success texts come only after the device took every write.
QV_METHOD_BODY(METHOD_reset_hot_backup) {
  std::int32_t pv_code = 0;
  std::int32_t hot_backup_used = 0;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("pv_code", pv_code), qv::Local("hot_backup_used", hot_backup_used)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (qv::RefuseWriteProtected(run)) return;
  std::int32_t hotBackupPvs = 0;
  if (qv::ReadHotBackup(run, hotBackupPvs, hot_backup_used)) return;
  // Zero covers both a primary variable that is no hot backup one and a mode that is off. In
  // either case there is nothing to reset, and the device has not been written to.
  if (hot_backup_used == 0) {
    run.EndAsNotApplicable();
    run.Acknowledge(
        "|en|Device is not currently configured in Hot Backup mode.\r\nPlease configure Hot Backup by "
        "pressing the Configure Hot Backup button.");
    return;
  }
  // ReadHotBackup has just requested the mapping, so this is the assignment in force. It is kept
  // across the mode write so that the same code can be written back afterwards.
  pv_code = lib.IvarValue("primary_variable_code");
  if (run.Acknowledge(
          "|en|Note - Pressing Next will change device output.\r\n\r\nWarning - Put loop in manual "
          "control.|en zz|Note - Pressing OK will change device output.\r\n\r\nWarning - Put loop in manual "
          "control.")) {
    return;
  }
  run.AddAbortMethod("auto_loop_msg");
  // The reset is this sequence: mode off, mapping written back, mode on. The mode has to be
  // assigned twice because each write sends the value held at that moment.
  lib.Iassign("suspend_non_pv_alarm_mode", kModeDisabled);
  if (qv::WriteOrEnd(run, kWriteMode, status)) return;
  lib.Iassign("primary_variable_code", static_cast<std::int16_t>(pv_code));
  lib.Iassign("suspend_non_pv_alarm_mode", kModeEnabled);
  // The last argument asks for the mode to be switched on again if the mapping is refused. By now
  // the mode has been written off, and without it a refusal would leave hot backup disabled on a
  // device that had it enabled.
  if (qv::WriteOrEnd(run, kWriteMapping, status, true)) return;
  if (qv::WriteOrEnd(run, kWriteMode, status)) return;
  run.RemoveAbortMethod("auto_loop_msg");
  if (run.Acknowledge("|en|Hot Backup has been successfully reset.")) return;
  run.Acknowledge("|en|Reset Hot Backup method is complete.\r\n\r\nWarning - Return loop automatic control.");
}

QV_METHOD_ATTRS(sensor_drift_alert) {
  static const qv::MethodAttrsSpec spec{"Config Drift Alert", "Configure Sensor Drift Alert"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The completion texts come only after the device took command 198 (a warning such as a damping set
// to the nearest value counts as taken); a refusal is shown and the settings in force are read
// again.
QV_METHOD_BODY(sensor_drift_alert) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t drift_choice = 0;
  std::int32_t drift_choice_1 = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("drift_choice", drift_choice),
              qv::Local("drift_choice_1", drift_choice_1)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (qv::RefuseProtectedOrLocked(run)) return;
  // Tested before the loop warning and before auto_loop_msg is registered, so unsuitable sensors
  // are reported before the user is asked to take the loop out of automatic control.
  if (!SensorsComparable(lib)) {
    if (run.Acknowledge("|en|Abort method\r\nBoth sensors must be configured and have compatible units before "
                        "configuring sensor drift alert.")) {
      return;
    }
    run.EndAsNotSetUpForIt();
    if (run.ProcessAbort()) return;
  }
  if (run.Acknowledge("|en|This method will assist in the configuration of the sensor drift diagnostic.\r\nClick "
                      "Next to continue.|en zz|This method will assist in the configuration of the sensor drift "
                      "diagnostic.\r\nPress OK to continue.")) {
    return;
  }
  if (run.Acknowledge("|en|Warning - Device should be removed from automatic control.")) return;
  run.AddAbortMethod("auto_loop_msg");
  if (run.SelectFromList("|en|Please choose Enable to activate the Sensor Drift Alert or Disable to turn it off:",
                         "|en|Enable;Disable", drift_choice)) {
    return;
  }
  // Index 0 of "Enable;Disable"; the choice also decides which completion text is shown after the
  // write.
  const bool enable = drift_choice == 0;
  if (enable) {
    if (run.SelectFromList("|en|Please set the Sensor Drift Alert to put the transmitter in 'Alarm' or to generate "
                           "a 'Warning':",
                           "|en|Alarm;Warning", drift_choice_1)) {
      return;
    }
    // The option code is not the list index: Alarm is index 0 but code 1, Warning is index 1 but
    // code 0. Disabling uses code 2 further down.
    lib.Iassign("drift_alert_option_code", static_cast<std::int16_t>(drift_choice_1 == 0 ? 1 : 0));
    // The unit is asked before the threshold, so the limit is typed with its unit already chosen.
    if (run.GetDevVarValue("|en|Engineering Units:", "drift_limit_units")) return;
    if (run.GetDevVarValue("|en|Enter the Sensor Drift Alert threshold value:", "drift_limit")) return;
    // Repeats until the value lies in 0 to 32, both ends included: 32 is taken, 32.5 brings the
    // same prompt back without a further message. The user can also leave through the prompt
    // itself.
    for (;;) {
      if (run.GetDevVarValue("|en|Please enter a damping value for Sensor Drift Alert. Valid range is between 0 and "
                             "32.",
                             "drift_damping_value")) {
        return;
      }
      const double damping = lib.FvarValue("drift_damping_value");
      if (damping >= 0.0 && damping <= kLongestDriftDamping) break;
    }
  } else {
    // Only the option code changes when the alert is disabled; the limit, its unit and the damping
    // are left as they are.
    lib.Iassign("drift_alert_option_code", 2);
  }
  if (qv::WriteOrEnd(run, kWriteDriftAlert, status)) return;
  // The short circuit shows this text only after disabling; the completion text that follows is
  // for both choices.
  if (!enable && run.Acknowledge("|en|Sensor Drift Alert has been disabled.")) return;
  if (run.Acknowledge("|en|Configure Sensor Drift Alert method is complete.")) return;
  // The successful end also goes through ProcessAbort, with auto_loop_msg still registered. The
  // outcome is therefore set first, to mark this end as completed.
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

QV_METHOD_ATTRS(METHOD_configure_non_pv_errors) {
  static const qv::MethodAttrsSpec spec{"|en|Non-PV Alarms", "|en|Configure Non-PV Alarms."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// An unresolved sensor type ends the method (it is no sensor in use); the text that the alarms
// were switched comes only after the device took the mode.
QV_METHOD_BODY(METHOD_configure_non_pv_errors) {
  std::int32_t snsr_1_used = 0;
  std::int32_t snsr_2_used = 0;
  std::int32_t hot_backup_used = 0;
  std::int32_t hot_backup_pvs = 0;
  std::int32_t usrInput = 0;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("snsr_1_used", snsr_1_used), qv::Local("snsr_2_used", snsr_2_used),
              qv::Local("hot_backup_used", hot_backup_used), qv::Local("hot_backup_pvs", hot_backup_pvs),
              qv::Local("usrInput", usrInput)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (qv::RefuseWriteProtected(run)) return;
  if (qv::ReadSensorInUse(run, 0, 4277, snsr_1_used)) return;
  if (qv::ReadSensorInUse(run, 1, 4278, snsr_2_used)) return;
  // Hot backup is read only with both sensors in use. Otherwise both flags keep their initial 0
  // and the method takes the first branch below.
  if (snsr_1_used != 0 && snsr_2_used != 0 && qv::ReadHotBackup(run, hot_backup_pvs, hot_backup_used)) return;

  // Three cases follow. With pvs 0 the user edits the mode directly, as hot backup is not
  // involved. With pvs 1 and on 0, suspending the alarms enables hot backup, because the primary
  // variable is already a suitable one. With pvs 1 and on 1, enabling the alarms disables it.
  if (hot_backup_used == 0 && hot_backup_pvs == 0) {
    if (run.Acknowledge(qv::kOutputChangeWarning)) return;
    run.AddAbortMethod("auto_loop_msg");
    if (run.GetDevVarValue("|en|Suspend Non-PV Errors?", "suspend_non_pv_alarm_mode")) return;
    if (qv::WriteOrEnd(run, kWriteMode, status)) return;
  } else {
    const bool suspended = hot_backup_used != 0;
    if (run.Acknowledge(suspended ? "|en|Non-PV alarms are currently suspended."
                                  : "|en|Non-PV alarms are currently enabled.")) {
      return;
    }
    if (run.Acknowledge(suspended ? "|en|Hot Backup is enabled.  Enabling Non-PV alarms will disable Hot Backup."
                                  : "|en|Suspending Non-PV alarms will effectively enable Hot Backup.")) {
      return;
    }
    if (run.SelectFromList(suspended ? "|en|Enable Non-PV alarms?" : "|en|Suspend Non-PV alarms?", "|en|Yes;No",
                           usrInput)) {
      return;
    }
    // Leaving here comes before the output warning and the registration of the loop notice, so a
    // No changes nothing on the device.
    if (usrInput != 0) {
      run.EndAtUsersChoice();
      return;
    }
    if (run.Acknowledge(qv::kOutputChangeWarning)) return;
    run.AddAbortMethod("auto_loop_msg");
    // The new mode is the opposite of the one found: alarms that were suspended get kModeDisabled,
    // which enables them, and the others get kModeEnabled.
    lib.Iassign("suspend_non_pv_alarm_mode", suspended ? kModeDisabled : kModeEnabled);
    if (qv::WriteOrEnd(run, kWriteMode, status)) return;
    if (run.Acknowledge(suspended ? "|en|Non-PV alarms have been enabled." : "|en|Non-PV alarms has been suspended.")) {
      return;
    }
  }
  run.RemoveAbortMethod("auto_loop_msg");
  run.Acknowledge("Warning - Return control loop to automatic control.");
}
