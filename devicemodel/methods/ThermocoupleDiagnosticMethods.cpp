// The thermocouple diagnostic: its set-up for one sensor (mode, trigger level, baseline) and the
// baseline reset of each sensor. One body for both sensors each.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kReadStaticData = 140;
constexpr std::int16_t kWriteConfiguration = 205;
constexpr std::int16_t kReadInformation = 206;
constexpr std::int16_t kReadValueStatus = 207;
constexpr std::int16_t kRebaseline = 208;

constexpr std::int16_t kFirstThermocouple = 129;
constexpr std::int16_t kLastThermocouple = 143;
constexpr std::int16_t kFixedTrigger = 1;
constexpr std::int16_t kDetecting = 0x01;
constexpr std::int16_t kLearning = 0x08;
constexpr std::int16_t kEnabled = 0x80;
constexpr std::int32_t kBaselinePolls = 12;
constexpr const char* kYesOrBack = "|en|Yes;No. Return to Main Screen";

// The sensor a run works on: its names and its transaction of commands 205 to 208.
struct TcSensor {
  int number;  // 1 or 2

  std::int16_t Index() const { return static_cast<std::int16_t>(number - 1); }
  std::string Numbered(const char* base) const { return base + std::to_string(number); }
  std::string Sensor(const std::string& text) const { return text + std::to_string(number); }
};

// The locals both bodies declare.
struct TcLocals {
  std::int32_t select = 0;
  std::int32_t step = 0;
  std::vector<std::int32_t> ids = std::vector<std::int32_t>(3, 0);
  qv::DDLocalValuePtr status = qv::MethodRun::CharArray(3);
  qv::DDLocalValuePtr disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t choice = 0;
  std::int32_t choice1 = 0;
  std::int32_t choice2 = 0;
  std::int32_t choice3 = 0;
  std::int32_t slen1 = 0;

  void HandTo(qv::MethodRun& run) const {
    run.Locals({qv::Local("select", select), qv::Local("step", step), qv::Local("ids", ids),
                qv::Local("status", status), qv::Local("disp_string1", disp_string1), qv::Local("choice", choice),
                qv::Local("choice1", choice1), qv::Local("choice2", choice2), qv::Local("choice3", choice3),
                qv::Local("slen1", slen1)});
  }
};

// The command's transaction for the sensor; a refusal is shown, then the abort notice, and the
// run ends. True when the body must end.
bool SendOrEnd(qv::MethodRun& run, std::int16_t command, const TcSensor& sensor, TcLocals& locals) {
  run.SendTrans(command, sensor.Index(), locals.status);
  if (run.AbortedAfterSend(command)) return true;
  const std::uint8_t code = locals.status->Element(0);
  if (code == 0) return false;
  if (run.DisplayResponseStatus(command, code)) return true;
  return run.AbortNotice(locals.disp_string1);
}

// Mode and trigger level code to the device, the reply checked. True when the body must end.
bool WriteDiagnostic(qv::MethodRun& run, const TcSensor& sensor, TcLocals& locals, std::int16_t mode,
                     std::optional<std::int16_t> trigger) {
  auto& lib = run.Lib();
  lib.Iassign(sensor.Numbered("tc_resistance_mode_code_"), mode);
  if (trigger) lib.Iassign(sensor.Numbered("tc_resistance_threshold_code_"), *trigger);
  return SendOrEnd(run, kWriteConfiguration, sensor, locals);
}

// Trigger level, baseline and present resistance as the device reported them. True when the body must end.
bool ShowResistances(qv::MethodRun& run, const TcSensor& sensor, TcLocals& locals) {
  const std::array<std::string, 3> shown = {sensor.Numbered("tc_resistance_threshold_"),
                                            sensor.Numbered("tc_resistance_baseline_"),
                                            sensor.Numbered("tc_resistance_value_")};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (run.VARID(shown[i], locals.ids[i])) return true;
  }
  return run.Acknowledge(sensor.Sensor("The Trigger Level for Sensor ") + " is %[4.3f]{0} Ohms.\r\n" +
                             sensor.Sensor("The Baseline Value for Sensor ") + " is %[4.3f]{1} Ohms.\r\n" +
                             sensor.Sensor("The real-time Sensor ") + " Resistance Value is %[4.3f]{2} Ohms.",
                         qv::MethodRun::Ids(locals.ids));
}

// Has the device measure a new baseline and waits, 2 s a read, until it no longer learns. True
// when the body must end; learnt tells whether the device reports the diagnostic detecting.
bool LearnBaseline(qv::MethodRun& run, const TcSensor& sensor, TcLocals& locals, bool& learnt) {
  auto& lib = run.Lib();
  if (SendOrEnd(run, kRebaseline, sensor, locals)) return true;
  const std::string status = sensor.Numbered("tc_resistance_status_");
  for (locals.step = 0; locals.step < kBaselinePolls;) {
    run.PutMessage("Calculating the Baseline Resistance value. This may take several seconds.");
    if (run.Aborted()) return true;
    run.SendTrans(kReadValueStatus, sensor.Index(), locals.status);
    if (run.AbortedAfterSend(kReadValueStatus)) return true;
    if (run.Delay(2, "")) return true;
    ++locals.step;
    if ((lib.IvarValue(status) & kLearning) == 0) locals.step = kBaselinePolls;
  }
  const std::int16_t bits = lib.IvarValue(status);
  learnt = (bits & kLearning) == 0 && (bits & kDetecting) != 0;
  if (learnt) return false;
  return qv::EndWith(run, qv::MethodOutcome::Refused,
                     "|en|The Baseline Resistance value could not be calculated. Check the sensor wiring of the "
                     "thermocouple.");
}

// The checks of the chosen sensor. True when the body must end; usable tells whether it goes on.
bool CheckSensor(qv::MethodRun& run, const TcSensor& sensor, TcLocals& locals, bool& usable) {
  auto& lib = run.Lib();
  usable = false;
  if ((lib.IvarValue(sensor.Sensor("sensor") + "_data_quality") & 0x03) == 0) {
    if (run.SelectFromList(sensor.Sensor("|en|Sensor ") +
                               " is proving a Bad Sensor status.\r\n"
                               "1. Verify the sensor connection and wiring. Refer to the wiring diagrams found on the "
                               "terminal cover to ensure proper wiring.\r\n"
                               "2. Verify the integrity of the sensor and sensor lead wires. If the sensor is faulty, "
                               "repair or replace the sensor.",
                           "|en|Retry Thermocouple Diagnostic Configuration;Exit", locals.choice1)) {
      return true;
    }
    if (locals.choice1 == 0) locals.step = 1;
    return false;
  }
  lib.Iassign("sensor_number_variable_code", sensor.Index());
  if (run.Send(kReadStaticData, locals.status)) return true;
  if (const std::uint8_t code = locals.status->Element(0); code != 0) {
    if (run.DisplayResponseStatus(kReadStaticData, code)) return true;
    return run.AbortNotice(locals.disp_string1);
  }
  const std::int16_t type = lib.IvarValue(sensor.Sensor("sensor_") + "_type");
  if (type >= kFirstThermocouple && type <= kLastThermocouple) {
    usable = true;
    return false;
  }
  if (run.Acknowledge(sensor.Sensor("|en|Sensor ") + " is not configured as a thermocouple sensor type.\r\n" +
                      sensor.Sensor("Proceed to Guided Setup or Manual Setup to configure Sensor ") +
                      " as a thermocouple.\r\n\r\n" + sensor.Sensor("Thermocouple Diagnostic for Sensor ") +
                      " is Disabled.")) {
    return true;
  }
  if (WriteDiagnostic(run, sensor, locals, 0, kFixedTrigger)) return true;
  run.EndAsNotApplicable();
  return false;
}

// One pass for the chosen sensor; true when the body must end, false back at the sensor choice.
bool ConfigureSensor(qv::MethodRun& run, const TcSensor& sensor, TcLocals& locals) {
  bool usable = false;
  if (CheckSensor(run, sensor, locals, usable) || !usable) return true;
  if (run.SelectFromList(
          sensor.Sensor("|en|Please choose to Enable or Disable Thermocouple Diagnostic for Sensor ") + ".",
          "|en|Enable;Disable", locals.choice1)) {
    return true;
  }
  if (locals.choice1 == 1) {
    if (WriteDiagnostic(run, sensor, locals, 0, kFixedTrigger)) return true;
    run.Acknowledge(sensor.Sensor("|en|The Thermocouple Diagnostic for Sensor ") + " has been Disabled.");
    return true;
  }
  if (locals.choice1 != 0) return false;
  if (WriteDiagnostic(run, sensor, locals, 1, std::nullopt)) return true;
  if (run.SelectFromList(sensor.Sensor("|en|Would you like to change the Trigger Level of Sensor ") + "?", kYesOrBack,
                         locals.choice2)) {
    return true;
  }
  if (locals.choice2 != 0) return false;
  if (run.GetDevVarValue(sensor.Sensor("|en|Select the Trigger Level for Sensor ") +
                             ". This will be the resistance at which a Maintenance Alert is generated.",
                         sensor.Numbered("tc_resistance_threshold_code_"))) {
    return true;
  }
  if (WriteDiagnostic(run, sensor, locals, 1, std::nullopt)) return true;
  if (SendOrEnd(run, kReadInformation, sensor, locals) || SendOrEnd(run, kReadValueStatus, sensor, locals)) return true;
  if (ShowResistances(run, sensor, locals)) return true;
  if (run.SelectFromList("|en|The Baseline Resistance is the current resistance of the thermocouple loop, which "
                         "includes the thermocouple, the sensor wiring, and any sensor terminations. It is "
                         "recommended that you perform this method upon device installation, or thermocouple sensor "
                         "or wiring replacement.\r\n" +
                             sensor.Sensor("Would you like to reset the Baseline Resistance Value for Sensor ") + "?",
                         kYesOrBack, locals.choice3)) {
    return true;
  }
  if (locals.choice3 != 0) return false;
  bool learnt = false;
  if (LearnBaseline(run, sensor, locals, learnt)) return true;
  if (SendOrEnd(run, kReadInformation, sensor, locals) || SendOrEnd(run, kReadValueStatus, sensor, locals)) return true;
  return ShowResistances(run, sensor, locals);
}

void ResetBaseline(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel, const std::string& Name,
                   qv::DDObjectPtr& Obj, bool InAbort, const TcSensor& sensor) {
  TcLocals locals;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  locals.HandTo(run);
  auto& lib = run.Lib();
  run.IgnoreStatus();

  if (run.Acknowledge(sensor.Sensor("|en|This method will reset the thermocouple baseline resistance value for the "
                                    "Thermocouple Diagnostic for Sensor ") +
                      ".")) {
    return;
  }
  if (run.Acknowledge("The Baseline Resistance is the current resistance of the thermocouple loop, which includes the "
                      "thermocouple, the sensor wiring and any sensor terminations.")) {
    return;
  }
  if (run.Acknowledge("It is recommended that you perform this method upon device installation or thermocouple sensor "
                      "or wiring replacement.\r\n\r\nSelect Next to continue or Cancel to exit.")) {
    return;
  }
  if (SendOrEnd(run, kReadValueStatus, sensor, locals)) return;
  if ((lib.IvarValue(sensor.Numbered("tc_resistance_status_")) & kEnabled) == 0) {
    qv::RefuseWith(run,
                   sensor.Sensor("|en|The Thermocouple Diagnostic for Sensor ") +
                       " is not enabled. Please use the 'Configure Thermocouple Diagnostic' method, located in the "
                       "Guided Setup menu under the Diagnostics tab, to enable this feature.");
    return;
  }
  bool learnt = false;
  if (LearnBaseline(run, sensor, locals, learnt)) return;
  if (SendOrEnd(run, kReadInformation, sensor, locals)) return;
  if (run.VARID(sensor.Numbered("tc_resistance_baseline_"), locals.ids[0])) return;
  if (run.VARID(sensor.Numbered("tc_resistance_threshold_"), locals.ids[1])) return;
  run.Acknowledge("The Baseline Value has been calculated.\r\n\r\n" +
                      sensor.Sensor("The new Baseline Value for Sensor ") + " is %[4.3f]{0} Ohms.\r\n" +
                      sensor.Sensor("The Trigger Level for Sensor ") + " is %[4.3f]{1} Ohms.",
                  qv::MethodRun::Ids(locals.ids));
}

}  // namespace

QV_METHOD_ATTRS(METHOD_configure_thermocouple) {
  static const qv::MethodAttrsSpec spec{"Config TC Diagnostic",
                                        "|en|Set up Thermocouple Degradation Diagnostic to indicate a failing sensor."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The diagnostic of a sensor is asked for before it is switched on, a disable is told only after
// the device took it, and a baseline reset has the device measure anew.
QV_METHOD_BODY(METHOD_configure_thermocouple) {
  TcLocals locals;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  locals.HandTo(run);
  run.IgnoreStatus();

  if (qv::RefusedWhenWriteProtected(run) || qv::RefusedWhenLocked(run)) return;
  for (;;) {
    if (run.SelectFromList("|en|Please select the sensor for which Thermocouple Diagnostic will be configured:",
                           "|en|Sensor 1;Sensor 2; Exit", locals.choice)) {
      return;
    }
    if (locals.choice == 2) return;
    if (locals.choice != 0 && locals.choice != 1) continue;
    if (ConfigureSensor(run, TcSensor{locals.choice + 1}, locals)) return;
  }
}

QV_METHOD_ATTRS(METHOD_reset_baseline_resistance1) {
  static const qv::MethodAttrsSpec spec{"Reset Baseline", "|en|Reset Baseline Resistance"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(METHOD_reset_baseline_resistance1) {
  ResetBaseline(Kernel, ComponentModel, Name, Obj, InAbort, TcSensor{1});
}

QV_METHOD_ATTRS(METHOD_reset_baseline_resistance2) {
  static const qv::MethodAttrsSpec spec{"Reset Baseline", "|en|Reset Baseline Resistance"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(METHOD_reset_baseline_resistance2) {
  ResetBaseline(Kernel, ComponentModel, Name, Obj, InAbort, TcSensor{2});
}
