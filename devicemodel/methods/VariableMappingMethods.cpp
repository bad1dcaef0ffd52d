// Re-mapping the device variables into PV, SV, TV and QV: one choice and one write of command 51
// per dynamic variable, the choices fitted to the sensors in use.

#include <array>
#include <span>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/DevicePreconditions.h"
#include "devicemodel/methods/MethodAttributes.h"
#include "devicemodel/methods/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kNotUsed = 250;
constexpr std::int16_t kAverage = 4;
constexpr std::int16_t kFirstGood = 5;
constexpr std::int16_t kWriteMapping = 51;
constexpr std::array<const char*, 4> kCodeVariables = {"primary_variable_code", "secondary_variable_code",
                                                       "tertiary_variable_code", "quaternary_variable_code"};
constexpr std::array<const char*, 4> kPassPrompts = {"|en|Select Primary Variable", "|en|Select Second Variable",
                                                     "|en|Select Third Variable", "|en|Select Fourth Variable"};

// The options of a choice and the device-variable code each stands for.
struct Choice {
  const char* prompt;
  const char* options;
  std::span<const std::int16_t> codes;
};

constexpr std::array<std::int16_t, 7> kBothSensorCodes = {2, 3, 0, 4, 5, 1, kNotUsed};
constexpr std::array<std::int16_t, 3> kSensor1Codes = {2, 1, kNotUsed};
constexpr std::array<std::int16_t, 3> kSensor2Codes = {3, 1, kNotUsed};
constexpr std::array<std::int16_t, 5> kPrimaryCodes = {2, 3, 0, 4, 5};
constexpr std::array<std::int16_t, 2> kHotBackupCodes = {kAverage, kFirstGood};
constexpr std::array<std::int16_t, 1> kOnlySensor1 = {2};
constexpr std::array<std::int16_t, 1> kOnlySensor2 = {3};

Choice LaterPassChoice(int pass, bool sensor1, bool sensor2) {
  if (sensor1 && sensor2) {
    return {kPassPrompts[pass],
            "|en|Sensor 1 Temperature;Sensor 2 Temperature;Differential Temperature;Average Temperature;First Good "
            "Temperature;Terminal Temperature;Not Used",
            kBothSensorCodes};
  }
  if (sensor1) return {kPassPrompts[pass], "|en|Sensor 1 Temperature;Terminal Temperature;Not Used", kSensor1Codes};
  return {kPassPrompts[pass], "|en|Sensor 2 Temperature;Terminal Temperature;Not Used", kSensor2Codes};
}

Choice PrimaryChoice(bool sensor1, bool sensor2, bool hotBackup) {
  if (sensor1 && sensor2 && hotBackup) {
    return {"|en|Hot Backup is enabled.\r\nSelect PV", "|en|Average;First Good", kHotBackupCodes};
  }
  if (sensor1 && sensor2) {
    return {kPassPrompts[0],
            "|en|Sensor 1 Temperature;Sensor 2 Temperature;Diff Temperature;Average Temperature;First Good "
            "Temperature",
            kPrimaryCodes};
  }
  if (sensor1) return {kPassPrompts[0], "|en|Sensor 1 Temperature", kOnlySensor1};
  return {kPassPrompts[0], "|en|Sensor 2 Temperature", kOnlySensor2};
}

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
              qv::Local("snsr_2_used", snsr_2_used), qv::Local("hot_backup_used", hot_backup_used),
              qv::Local("i", i), qv::Local("status", status)});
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

  const bool sensor1 = snsr_1_used != 0;
  const bool sensor2 = snsr_2_used != 0;
  std::array<std::int16_t, 4> chosen = {kNotUsed, kNotUsed, kNotUsed, kNotUsed};
  for (i = 0; i < 4;) {
    std::int16_t code = kNotUsed;
    bool repeated = false;
    if (i == 0) {
      if (!sensor1 && !sensor2) {
        if (run.Acknowledge("|en|Assertion - Both sensors not used.")) return;
        run.SetOutcome(qv::MethodOutcome::Refused);
        run.Abort(false);
        if (run.Aborted()) return;
        return;  // run as an abort method: nothing can be mapped
      }
      if (sensor1 && sensor2) {
        hot_backup_used = 0;
        const auto pv = lib.IvarValue(kCodeVariables[0]);
        if (pv == kAverage || pv == kFirstGood) {
          if (run.SendCommand(160)) return;
          const auto mode = lib.IvarValue("suspend_non_pv_alarm_mode");
          if (mode == 1 || mode == 2) hot_backup_used = 1;
        }
      }
      const auto choice = PrimaryChoice(sensor1, sensor2, hot_backup_used != 0);
      if (run.SelectFromList(choice.prompt, choice.options, usrInput)) return;
      code = choice.codes[static_cast<std::size_t>(usrInput) % choice.codes.size()];
      lib.Iassign(kCodeVariables[0], code);
      if (!(sensor1 && sensor2)) {
        for (std::size_t slot = 1; slot < kCodeVariables.size(); ++slot) lib.Iassign(kCodeVariables[slot], kNotUsed);
      }
    } else {
      const auto choice = LaterPassChoice(i, sensor1, sensor2);
      if (run.SelectFromList(choice.prompt, choice.options, usrInput)) return;
      code = choice.codes[static_cast<std::size_t>(usrInput) % choice.codes.size()];
      repeated = code != kNotUsed && std::find(chosen.begin(), chosen.begin() + i, code) != chosen.begin() + i;
      if (!repeated) lib.Iassign(kCodeVariables[i], code);
    }

    bool written = false;
    if (repeated) {
      if (run.Acknowledge("|en|This device variable is already mapped to another dynamic variable.")) return;
    } else {
      if (run.Send(kWriteMapping, status)) return;
      const std::uint8_t response = status->Element(0);
      written = response == 0;
      if (!written && run.DisplayResponseStatus(kWriteMapping, response)) return;
    }
    if (!written) {
      std::int32_t again = 0;
      if (run.SelectFromList("|en|Do you wish to correct the problem and try again?", "|en|Yes;No - Abort method",
                             again)) {
        return;
      }
      if (again != 0) {
        run.SetOutcome(repeated ? qv::MethodOutcome::Cancelled : qv::MethodOutcome::Refused);
        if (run.ProcessAbort()) return;
      }
      continue;
    }
    chosen[i] = code;
    if (i == 0) {
      if (run.Delay(2, "")) return;
      if (run.SendCommand(15)) return;
      if (run.SendCommand(14)) return;
    }
    ++i;
  }

  run.RemoveAbortMethod("AM_re_read_mapping");
  if (run.SendCommand(50)) return;
  for (std::size_t slot = 0; slot < kCodeVariables.size(); ++slot) {
    if (run.VARID(kCodeVariables[slot], v_id[slot])) return;
  }
  if (run.Acknowledge("|en|Variable mapping:\r\n  PV is %{0}\r\n  SV is %{1}\r\n  TV is %{2}\r\n  QV is %{3}",
                      qv::MethodRun::Ids(v_id))) {
    return;
  }
  run.RemoveAbortMethod("auto_loop_msg");
  run.Acknowledge("Warning - Return control loop to automatic control.");
}
