// The guided configuration of the device: tagging, variable mapping and the analog output of the
// primary variable, chosen from one menu until Exit.

#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/VariableMappingSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr const char* kLoopNotice = "auto_loop_msg";
constexpr const char* kRereadMapping = "AM_re_read_mapping";
constexpr const char* kRemoveLoopWarning =
    "|en|Warning - Pressing Next will change device output.\r\nPlease remove loop from automatic control.|en "
    "zz|Warning - Pressing OK will change device output.\r\nPlease remove loop from automatic control.";
constexpr std::int32_t kTagging = 0;
constexpr std::int32_t kVariableMapping = 1;
constexpr std::int32_t kAnalogOutput = 2;
constexpr std::uint8_t kFirstRangeRefusal = 9;  // command 35: a range value out of limits, 9 to 13
constexpr std::uint8_t kLastRangeRefusal = 13;
constexpr double kLongestDamping = 32.0;
constexpr double kShortestDamping = 0.5;

constexpr qv::MappingTexts kGuidedMappingTexts{
    .prompts = {"|en|Select Primary Variable:", "|en|Select Second Variable:", "|en|Select Third Variable:",
                "|en|Select Fourth Variable:"},
    .primaryBothSensors =
        "|en|Sensor 1 Temperature;Sensor 2 Temperature;Differential Temperature;Average "
        "Temperature;First Good Temperature",
    .primarySensor1 = "|en|Sensor 1",
    .primarySensor2 = "|en|Sensor 2",
    .hotBackupPrompt = "|en|Hot Backup is enabled.\r\nSelect Primary Variable:",
    .hotBackupOptions = "|en|Average Temperature;First Good Temperature",
    .retryPrompt = "|en|Do you want to try again?",
    .unmapWithOneSensor = false};

// The locals the branches share.
struct GuidedLocals {
  qv::DDLocalValuePtr status;
  std::int32_t& loop_choice;
  std::vector<std::int32_t>& var_id;
  std::int32_t& usrInput;
  std::int32_t& snsr_1_used;
  std::int32_t& snsr_2_used;
  std::int32_t& hot_backup_used;
  std::int32_t& i;
};

// The command, then its response code: a code other than 0 is shown and ends the method as refused.
bool SendChecked(qv::MethodRun& run, std::int16_t command, const qv::DDLocalValuePtr& status) {
  return run.Send(command, status) || run.ResponseCheck(command, status);
}

// deviceVariables[primary_variable_code].member: the variable's name, or the end of the method
// (as failed, with a message) when the reference does not resolve. True when the body must end.
bool PrimaryVariableMember(qv::MethodRun& run, const char* member, int line, int elementColumn, int memberColumn,
                           std::string& name) {
  const auto pv = run.Lib().IvarValue("primary_variable_code");
  name = qv::ResolveElementMemberName(run.Kernel(), run.ComponentModel(), qv::DDSource::Methods, line,
                                      "deviceVariables", pv, elementColumn, {{member, memberColumn}});
  if (name != qv::kUnresolvedName) return false;
  run.SetOutcome(qv::MethodOutcome::Failed);
  if (run.Acknowledge("|en|The primary variable's device variable cannot be found; the method ends.")) return true;
  run.ProcessAbort();
  return true;
}

// The tag and the long tag, each written as soon as it is entered. The descriptor and date that
// command 18 sends with the tag are read from the device first.
bool Tagging(qv::MethodRun& run, const GuidedLocals& locals) {
  locals.loop_choice = 1;
  if (run.SendCommand(13)) return true;
  if (run.GetDevVarValue("|en|Note - Device Tag is limited to 8 characters.\r\nPlease enter an identification Tag "
                         "for this device:",
                         "tag")) {
    return true;
  }
  if (SendChecked(run, 18, locals.status)) return true;
  if (run.Delay(3, "|en|Device Identification Tag has been saved.")) return true;
  if (run.GetDevVarValue("|en|Note - Device Long Tag is limited to 32 characters.\r\nPlease enter an identification "
                         "Long Tag for this device:",
                         "longTag")) {
    return true;
  }
  if (SendChecked(run, 22, locals.status)) return true;
  return run.Delay(3, "|en|Device Identification Tags has been saved.");
}

// The four dynamic variables mapped one by one; an abort meanwhile reads the device's mapping back.
bool MapVariables(qv::MethodRun& run, const GuidedLocals& locals) {
  locals.loop_choice = 0;
  if (run.Acknowledge(kRemoveLoopWarning)) return true;
  run.AddAbortMethod(kLoopNotice);
  if (qv::ReadSensorInUse(run, 0, 3138, locals.snsr_1_used)) return true;
  if (qv::ReadSensorInUse(run, 1, 3140, locals.snsr_2_used)) return true;
  run.AddAbortMethod(kRereadMapping);
  if (run.SendCommand(50)) return true;
  if (qv::SelectAndWriteMapping(run, locals.snsr_1_used != 0, locals.snsr_2_used != 0, kGuidedMappingTexts,
                                {locals.usrInput, locals.hot_backup_used, locals.i, locals.status})) {
    return true;
  }
  run.RemoveAbortMethod(kRereadMapping);
  run.RemoveAbortMethod(kLoopNotice);
  // Two acknowledgements of the same text, one after the other.
  static constexpr const char* kMappingComplete =
      "|en|Variable mapping complete.\r\n\r\nWarning - Return control loop to automatic control.";
  if (run.Acknowledge(kMappingComplete)) return true;
  return run.Acknowledge(kMappingComplete);
}

// 0, or 0.5 to 32 seconds, whatever the sensors.
bool DampingValid(double seconds) {
  return seconds == 0.0 || (seconds >= kShortestDamping && seconds <= kLongestDamping);
}

// The PV's units, range and damping entered (the damping until it is valid), then written.
bool EnterAndWriteAnalogOutput(qv::MethodRun& run, const GuidedLocals& locals) {
  std::string units;
  if (PrimaryVariableMember(run, "DIGITAL_UNITS", 3306, 124, 160, units)) return true;
  if (run.GetDevVarValue("|en|Please choose engineering units for the Primary Variable:", units)) return true;
  if (run.GetDevVarValue("|en|Enter Lower Range Value:", "lowerRange_value")) return true;
  if (run.GetDevVarValue("|en|Enter Upper Range Value:", "upperRange_value")) return true;
  std::string damping;
  if (PrimaryVariableMember(run, "DAMPING_VALUE", 3312, 321, 357, damping)) return true;
  for (;;) {
    if (run.GetDevVarValue("|en|Note - Allowable damping values are 0 seconds, or 0.5 to 32 seconds with one or two "
                           "sensors. A damping value of 0 will turn off PV damping.\r\n\r\nEnter Primary Variable "
                           "Damping value:",
                           damping)) {
      return true;
    }
    if (DampingValid(run.Lib().FvarValue(damping))) break;
    if (run.Delay(3,
                  "|en|Invalid Sensor Damping value!\r\nThe valid Sensor Damping range is 0.5 to 32 seconds or 0 "
                  "to disable damping.")) {
      return true;
    }
  }
  if (SendChecked(run, 44, locals.status)) return true;
  if (SendChecked(run, 34, locals.status)) return true;
  for (;;) {
    if (run.Send(35, locals.status)) return true;
    const std::uint8_t code = locals.status->Element(0);
    if (code < kFirstRangeRefusal || code > kLastRangeRefusal) return run.ResponseCheck(35, locals.status);
    if (run.DisplayResponseStatus(35, code)) return true;
    if (run.GetDevVarValue("|en|Enter Lower Range Value:", "lowerRange_value")) return true;
    if (run.GetDevVarValue("|en|Enter Upper Range Value:", "upperRange_value")) return true;
  }
}

// The settings as the device took them, then the note to return the loop.
bool SummarizeAnalogOutput(qv::MethodRun& run, const GuidedLocals& locals) {
  auto& var_id = locals.var_id;
  std::string units;
  if (PrimaryVariableMember(run, "DIGITAL_UNITS", 3348, 54, 90, units)) return true;
  if (run.VARID(units, var_id[4])) return true;
  if (run.VARID("upperRange_value", var_id[5])) return true;
  if (run.VARID("lowerRange_value", var_id[6])) return true;
  std::string damping;
  if (PrimaryVariableMember(run, "DAMPING_VALUE", 3351, 54, 90, damping)) return true;
  if (run.VARID(damping, var_id[7])) return true;
  if (SendChecked(run, 33, locals.status)) return true;
  if (run.Acknowledge("|en|Analog Output Configuration Details:\r\nEngineering Units set to %{4}.\r\nUpper Range "
                      "Value set to %[.3f]{5}.\r\nLower Range Value set to %[.3f]{6}.\r\nPrimary Variable Damping set "
                      "to %[3.1f]{7}.",
                      qv::MethodRun::Ids(var_id))) {
    return true;
  }
  run.RemoveAbortMethod(kLoopNotice);
  return run.Acknowledge(
      "|en|Analog Output configuration is complete.\r\n\r\nWarning - Return control loop to "
      "automatic control.");
}

bool AnalogOutput(qv::MethodRun& run, const GuidedLocals& locals) {
  if (run.Acknowledge(kRemoveLoopWarning)) return true;
  run.AddAbortMethod(kLoopNotice);
  return EnterAndWriteAnalogOutput(run, locals) || SummarizeAnalogOutput(run, locals);
}

}  // namespace

QV_METHOD_ATTRS(method_configure_device) {
  static const qv::MethodAttrsSpec spec{"|en|Configure Device", "Configure Device"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The loop notice runs on every end between a branch's output warning and its closing text; the
// tag is written with the descriptor and date read in this run; the damping prompt states the rule
// that is checked.
QV_METHOD_BODY(method_configure_device) {
  auto status = qv::MethodRun::CharArray(3);
  auto xmtr_status = qv::MethodRun::CharArray(25);
  std::int32_t sensor_choice = 0;
  std::int32_t loop_choice = 0;
  std::vector<std::int32_t> var_id(8, 0);
  auto pv_assignment = qv::MethodRun::CharArray(100);
  auto all_assignments = qv::MethodRun::CharArray(500);
  std::vector<std::int32_t> v_id(4, 0);
  std::int32_t usrInput = 0;
  std::int32_t snsr_1_used = 0;
  std::int32_t snsr_2_used = 0;
  std::int32_t hot_backup_used = 0;
  std::int32_t i = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("xmtr_status", xmtr_status),
              qv::Local("sensor_choice", sensor_choice), qv::Local("loop_choice", loop_choice),
              qv::Local("var_id", var_id), qv::Local("pv_assignment", pv_assignment),
              qv::Local("all_assignments", all_assignments), qv::Local("v_id", v_id), qv::Local("usrInput", usrInput),
              qv::Local("snsr_1_used", snsr_1_used), qv::Local("snsr_2_used", snsr_2_used),
              qv::Local("hot_backup_used", hot_backup_used), qv::Local("i", i)});
  const GuidedLocals locals{status, loop_choice, var_id, usrInput, snsr_1_used, snsr_2_used, hot_backup_used, i};

  run.IgnoreStatus();
  if (qv::RefuseProtectedOrLocked(run)) return;
  for (;;) {
    if (run.SelectFromList("|en|Select an option for configuration to set up your device:",
                           "|en|Tagging;Variable Mapping;Analog Output;Exit", sensor_choice)) {
      return;
    }
    if (sensor_choice == kTagging) {
      if (Tagging(run, locals)) return;
    } else if (sensor_choice == kVariableMapping) {
      if (MapVariables(run, locals)) return;
    } else if (sensor_choice == kAnalogOutput) {
      if (AnalogOutput(run, locals)) return;
    } else {
      return;
    }
  }
}
