// Sensor calibration: a sensor back on its factory trim, and the trim of a sensor's lower and upper
// points against a reference input.

#include <array>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "devicemodel/methods/CalibratorSwitch.h"
#include "devicemodel/methods/SensorTrimCodes.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

using namespace qv::trim;
constexpr int kProgressSteps = 10;
constexpr const char* kCalibratorAbort = "Abort_turn_off_calibrator_method";
constexpr const char* kTryAgain = "|en|Do you want to try again?";
constexpr const char* kTryAgainOptions = "|en|Yes;No - Abort method";
constexpr const char* kTemperature =
    "|en|Temperature: %[.2f]{3} %{4} \r\nPress Next when temperature is stable."
    "|en zz|Temperature: %[.2f]{3} %{4} \r\nPress OK when temperature is stable.";
constexpr const char* kTemperatureUnknown =
    "|en|Temperature: unknown: the device did not give it.\r\nPress Next when temperature is stable."
    "|en zz|Temperature: unknown: the device did not give it.\r\nPress OK when temperature is stable.";

// The end of the run through its abort methods, as the user or a refusal asks. Returns true.
bool EndRun(qv::MethodRun& run) {
  run.ProcessAbort();
  return true;
}

// "No - Abort method" after the device refused or failed the trim.
bool EndAfterRefusal(qv::MethodRun& run) {
  run.EndAtUsersChoiceAfterRefusal();
  return EndRun(run);
}

// Refusals of a trim command that end the run; any other is offered again.
bool EndsTheTrim(std::uint8_t code) { return code == 5 || code == 7 || code == 10 || code == 12 || code == 16; }

// The sensor being calibrated.
struct CalibratedSensor {
  std::int16_t index = 0;

  std::string Numbered(const char* before, const char* after) const {
    return before + std::to_string(index + 1) + after;
  }
  std::string FactoryTrimAbort() const { return Numbered("METHOD_abort_sensor_", "_trim_factory"); }
};

struct CalibrationLocals {
  std::int32_t sensor_choice = 0;
  std::int32_t which_sensor = 0;
  std::int32_t cal_mode_choice = 0;
  std::int32_t cal_mode_on = 0;
  std::int32_t trim_choice = 0;
  std::int32_t percent_counter = 0;
  std::int32_t percentDone = 0;
  std::int32_t try_again = 0;
  std::int32_t try_again1 = 0;
  std::vector<std::int32_t> v_id = std::vector<std::int32_t>(5, 0);
  qv::DDLocalValuePtr status = qv::MethodRun::CharArray(3);
  qv::DDLocalValuePtr xmtr_status = qv::MethodRun::CharArray(25);
  // No local of the method: whether the read of the trim data brought the calibration limits.
  bool limitsRead = true;

  void HandTo(qv::MethodRun& run) const {
    run.Locals({qv::Local("sensor_choice", sensor_choice), qv::Local("which_sensor", which_sensor),
                qv::Local("cal_mode_choice", cal_mode_choice), qv::Local("cal_mode_on", cal_mode_on),
                qv::Local("trim_choice", trim_choice), qv::Local("percent_counter", percent_counter),
                qv::Local("percentDone", percentDone), qv::Local("try_again", try_again),
                qv::Local("try_again1", try_again1), qv::Local("v_id", v_id), qv::Local("status", status),
                qv::Local("xmtr_status", xmtr_status)});
  }
};

// What differs between the lower and the upper trim point.
struct TrimPoint {
  bool upper;
  std::int16_t command;
  const char* opening;
  const char* connect;
  const char* connectWithoutLimits;  // the limits were not read
  const char* entry;
  const char* value;  // sensor_N_<value>
  const char* stuck;
  const char* progress;
  const char* completed;
};

constexpr TrimPoint kLowerPoint = {
    false,
    kWriteLowerTrim,
    "|en|Beginning lower trim. This may affect upper trim.",
    "|en|Connect a lower reference input within the range,\r\n %[3.2f]{1} to %[3.2f]{2} %{0}.",
    "|en|Connect a lower reference input within the range,\r\n unknown: the device did not give its limits.",
    "|en|Enter Lower Reference Input value for calibration:\r\n",
    "_lower_trim_point_value",
    "|en| >>> ABORTING <<<\r\nDevice stuck in lower trim.",
    "Performing lower trim... %{percentDone} percent complete.\r\n",
    "|en|Lower Trim completed."};
constexpr TrimPoint kUpperPoint = {
    true,
    kWriteUpperTrim,
    "|en|Beginning upper trim. This may affect lower trim.",
    "|en|Connect an upper reference input within the range,\r\n %[3.2f]{1} to %[3.2f]{2} %{0}.",
    "|en|Connect an upper reference input within the range,\r\n unknown: the device did not give its limits.",
    "|en|Enter Upper Reference Input value for calibration:\r\n",
    "_upper_trim_point_value",
    "|en|>>> ABORTING <<<\r\nDevice stuck in upper trim.",
    "Performing upper trim...%{percentDone} percent complete.\r\n",
    "|en|Upper Trim completed."};

// One attempt: the reading, the reference value and the trim command, offered again after a
// refusal the user may mend. True when the body must end.
bool TrimAttempts(qv::MethodRun& run, const CalibratedSensor& sensor, const TrimPoint& point,
                  CalibrationLocals& locals) {
  auto& lib = run.Lib();
  const std::string reading = "sensor" + std::to_string(sensor.index + 1) + "_digital_";
  do {
    locals.try_again = 0;
    if (!point.upper) {
      lib.Iassign("device_variable_code_1", static_cast<std::int16_t>(sensor.index + 2));
      if (run.SendCommand(kReadDeviceVariables)) return true;
    }
    if (run.VARID(reading + "value", locals.v_id[3]) || run.VARID(reading + "units", locals.v_id[4])) return true;
    // A temperature the device did not give is not shown.
    const bool unknown = qv::ReadFailed(run.ComponentModel(), reading + "value");
    if (run.Acknowledge(unknown ? kTemperatureUnknown : kTemperature, qv::MethodRun::Ids(locals.v_id))) return true;
    const std::string entered = sensor.Numbered("sensor_", point.value);
    if (run.GetDevVarValue(point.entry, entered) || qv::EndWhenNotRead(run, entered)) return true;
    if (run.Send(point.command, locals.status)) return true;
    const std::uint8_t code = locals.status->Element(0);
    if (code == 0) return false;
    if (run.DisplayResponseStatus(point.command, code)) return true;
    if (EndsTheTrim(code)) {
      run.SetOutcome(qv::MethodOutcome::Refused);
      return EndRun(run);
    }
    if (run.SelectFromList(kTryAgain, kTryAgainOptions, locals.try_again)) return true;
    if (locals.try_again != 0) return EndAfterRefusal(run);
    locals.try_again = 1;
  } while (locals.try_again == 1);
  return false;
}

// The device applies the trim: command 48 read again 2 s apart while it answers "update in
// progress", up to a minute. True when the body must end.
bool AwaitTrim(qv::MethodRun& run, const TrimPoint& point, CalibrationLocals& locals) {
  run.GetMoreStatus(locals.status, locals.xmtr_status);
  if (run.Aborted()) return true;
  for (std::int32_t waited = 0; locals.status->Element(0) == kUpdateInProgress && waited < qv::kBusyBoundSeconds;
       waited += qv::kBusyPauseSeconds) {
    if (run.Delay(qv::kBusyPauseSeconds, "")) return true;
    run.GetMoreStatus(locals.status, locals.xmtr_status);
    if (run.Aborted()) return true;
  }
  if (locals.status->Element(0) != kUpdateInProgress) return false;
  run.SetOutcome(qv::MethodOutcome::Failed);
  if (!run.Acknowledge(point.stuck)) run.ProcessAbort();
  return true;
}

// One trim point to its completion. True when the body must end.
bool TrimSensorPoint(qv::MethodRun& run, const CalibratedSensor& sensor, const TrimPoint& point,
                     CalibrationLocals& locals) {
  if (point.upper && locals.trim_choice == 1) run.AddAbortMethod(sensor.FactoryTrimAbort());
  if (run.Acknowledge(point.opening)) return true;
  if (locals.limitsRead ? run.Acknowledge(point.connect, qv::MethodRun::Ids(locals.v_id))
                        : run.Acknowledge(point.connectWithoutLimits)) {
    return true;
  }
  do {
    locals.try_again1 = 0;
    if (TrimAttempts(run, sensor, point, locals) || AwaitTrim(run, point, locals)) return true;
    const std::uint8_t operation = locals.xmtr_status->Element(kOperationByte);
    for (const std::uint8_t bit : {kExcessiveCorrection, kCalibrationError}) {
      if ((operation & bit) == 0) continue;
      run.DisplayXmtrStatus("device_specific_status_2", bit);
      if (run.Aborted()) return true;
    }
    if ((operation & (kExcessiveCorrection | kCalibrationError)) != 0) {
      if (run.SelectFromList(kTryAgain, kTryAgainOptions, locals.try_again1)) return true;
      if (locals.try_again1 != 0) return EndAfterRefusal(run);
      locals.try_again1 = 1;
      continue;
    }
    for (locals.percent_counter = 0; locals.percent_counter < kProgressSteps; ++locals.percent_counter) {
      locals.percentDone = (locals.percent_counter + 1) * 10;
      if (run.Delay(2, point.progress)) return true;
    }
  } while (locals.try_again1 == 1);
  locals.try_again = 0;
  locals.try_again1 = 0;
  if (point.upper || locals.trim_choice == 0) run.RemoveAbortMethod(sensor.FactoryTrimAbort());
  return run.Acknowledge(point.completed);
}

// The calibrator mode, the note on the other sensor, the trim units and limits. True when the body must end.
bool PrepareCalibration(qv::MethodRun& run, const CalibratedSensor& sensor, CalibrationLocals& locals) {
  auto& lib = run.Lib();
  if (run.SelectFromList("|en|Select Active Calibrator mode:\r\n\r\nSelect 'Active Calibrator On' if using a "
                         "calibration device. This is critical if the calibrator requires constant current for "
                         "calibration. If using a sensor or a calibration device that can accept pulsed current, "
                         "select 'Active Calibrator Off':",
                         "|en|Active Calibrator On;Active Calibrator Off", locals.cal_mode_choice)) {
    return true;
  }
  locals.cal_mode_on = locals.cal_mode_choice == 1 ? 0 : 1;
  lib.AssignInt("calibrator_mode", static_cast<std::int16_t>(locals.cal_mode_on));
  const auto registerCalibratorOff = [&run] { run.AddAbortMethod(kCalibratorAbort); };
  if (run.SendCommandTaking(kWriteCalibratorMode, kCalibratorAbort, registerCalibratorOff)) return true;
  run.WentOnAfterRefusal(kWriteCalibratorMode,
                         locals.cal_mode_on == 1 ? "Active Calibrator On" : "Active Calibrator Off",
                         "the trim goes on without it");
  registerCalibratorOff();
  if (lib.IvarValue("calibrator_mode") == 1) {
    const CalibratedSensor other{static_cast<std::int16_t>(1 - sensor.index)};
    run.SendCommandTrans(kReadStaticData, static_cast<std::int16_t>(other.index + 1));
    if (run.AbortedAfterSend(kReadStaticData)) return true;
    if (lib.IvarValue(other.Numbered("sensor_", "_type")) != kSensorNotUsed &&
        run.Acknowledge(other.Numbered("|en|Note -\r\n\r\nSensor ", " is also configured.") +
                        sensor.Numbered("This will affect the use of an Active Calibrator with Sensor ", ". ") +
                        other.Numbered("Configuring Sensor ", " as unused is recommended when calibrating ") +
                        sensor.Numbered("Sensor ", " using an Active Calibrator."))) {
      return true;
    }
  }
  if (run.SendCommand(kReadTrimUnits)) return true;
  if (run.GetDevVarValue("|en|Select Trim Units:", sensor.Numbered("sensor_", "_upper_lower_trim_units"))) return true;
  if (run.SendCommand(kReadStaticTrim)) return true;
  // Its code does not end the trim; a refusal leaves the limits unknown.
  locals.limitsRead = run.Accepted("read_static_data_trim", lib.SendStatus()[0]);
  const std::array<std::string, 3> shown = {sensor.Numbered("sensor_", "_upper_lower_trim_units"),
                                            sensor.Numbered("sensor_", "_lower_trim_point_limit"),
                                            sensor.Numbered("sensor_", "_upper_trim_point_limit")};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (run.VARID(shown[i], locals.v_id[i])) return true;
  }
  return false;
}

// The trims the user chooses until Exit; the calibrator the pass switched on goes off at its end.
// True when the body must end.
bool CalibrateSensor(qv::MethodRun& run, const CalibratedSensor& sensor, CalibrationLocals& locals) {
  auto& lib = run.Lib();
  if (PrepareCalibration(run, sensor, locals)) return true;
  for (;;) {
    if (run.SelectFromList("|en|Select which calibration to perform:\r\n\r\nIf you are performing both upper and "
                           "lower calibration, make sure to perform the lower calibration first or select 'Lower and "
                           "Upper Trim':",
                           "|en|Lower Trim;Upper Trim;Lower and Upper Trim;Exit", locals.trim_choice)) {
      return true;
    }
    if (locals.trim_choice == 3) break;
    if (locals.trim_choice == 0 || locals.trim_choice == 2) {
      lib.Iassign(sensor.Numbered("sensor_", "_calibration_mode"), 1);
      run.AddAbortMethod(sensor.FactoryTrimAbort());
      if (qv::SendUntilNotBusy(run, kWriteCalibrationMode, locals.status, "|en|Busy")) return true;
      if (run.ResponseCheck(kWriteCalibrationMode, locals.status)) return true;
      if (TrimSensorPoint(run, sensor, kLowerPoint, locals)) return true;
    }
    if ((locals.trim_choice == 1 || locals.trim_choice == 2) && TrimSensorPoint(run, sensor, kUpperPoint, locals)) {
      return true;
    }
  }
  // A calibrator the device did not confirm off is named (its abort method does the same when the
  // device stops answering here).
  bool off = true;
  if (locals.cal_mode_on == 1) {
    bool ended = false;
    off = CalibratorOff(run, ended);
    if (ended) return true;
  }
  run.RemoveAbortMethod(kCalibratorAbort);
  run.WarnUnconfirmed(off, kCalibratorMayBeOn);
  return run.Aborted();
}
constexpr const char* kRevertingToFactory = "|en|Trim location reverting to factory...";

}  // namespace

QV_METHOD_ATTRS(METHOD_sensor_trim_factory) {
  static const qv::MethodAttrsSpec spec{
      "|en|Restore Factory Cal",
      "|en|Trim Location(Factory) - set trim location to factory. This sets the transmitter to operate using the "
      "factory trim coefficients. This can be set to User Trim by executing a complete Sensor input trim."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A busy device is asked again for up to a minute; any other refusal is shown and ends the run
// through the loop notice.
QV_METHOD_BODY(METHOD_sensor_trim_factory) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t which_sensor = 0;
  std::int32_t sensor_choice = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("which_sensor", which_sensor),
              qv::Local("sensor_choice", sensor_choice)});
  auto& lib = run.Lib();
  run.IgnoreStatus();

  if (run.SelectFromList("|en|Select Sensor to Revert to Factory Trim:", "|en|Sensor 1;Sensor 2", sensor_choice)) {
    return;
  }
  which_sensor = sensor_choice == 0 ? 0 : 1;
  if (qv::RefusedWhenWriteProtected(run)) return;
  if (run.Acknowledge("|en|Warning - Pressing Next will change device output.Put loop in manual."
                      "|en zz|Warning - Pressing OK will change device output.Put loop in manual.")) {
    return;
  }
  run.AddAbortMethod("auto_loop_msg");
  lib.Iassign("sensor_number_variable_code", static_cast<std::int16_t>(which_sensor));
  lib.Iassign(which_sensor == 0 ? "sensor_1_calibration_mode" : "sensor_2_calibration_mode", 0);
  if (run.Delay(2, kRevertingToFactory)) return;
  if (qv::SendUntilNotBusy(run, kWriteCalibrationMode, status, kRevertingToFactory)) return;
  if (run.ResponseCheck(kWriteCalibrationMode, status)) return;
  run.Acknowledge("Warning - Return control loop to automatic control.");
}

QV_METHOD_ATTRS(METHOD_Calibrate_Sensors) {
  static const qv::MethodAttrsSpec spec{"|en|Calibrate Sensors", "|en|Calibrate Sensors"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A busy device is asked again with a pause, trim refusals the user cannot mend end the run through
// the abort methods (calibrator off, factory trim), and the device's wait for a trim is polled 2 s
// apart up to a minute.
QV_METHOD_BODY(METHOD_Calibrate_Sensors) {
  static constexpr std::array<int, 2> kTypeLines = {4625, 4637};
  CalibrationLocals locals;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  locals.HandTo(run);
  auto& lib = run.Lib();
  run.IgnoreStatus();

  if (qv::RefusedWhenWriteProtected(run) || qv::RefusedWhenLocked(run)) return;
  if (run.Acknowledge("|en|Warning - Device should be removed from automatic control. This will affect sensor "
                      "calibration.")) {
    return;
  }
  for (;;) {
    if (run.SelectFromList("|en|Select Sensor to trim:", "|en|Sensor 1;Sensor 2;Exit", locals.sensor_choice)) return;
    if (locals.sensor_choice != 0 && locals.sensor_choice != 1) return;
    const CalibratedSensor sensor{static_cast<std::int16_t>(locals.sensor_choice)};
    locals.which_sensor = sensor.index;
    lib.Iassign("sensor_number_variable_code", sensor.index);
    if (run.SendCommand(kReadStaticData)) return;
    const std::string type = qv::ResolveElementMemberName(Kernel, ComponentModel, qv::DDSource::Methods,
                                                          kTypeLines[static_cast<std::size_t>(sensor.index)],
                                                          "sensor_variables", sensor.index, 57, {{"SENSOR_TYPE", 62}});
    if (lib.IvarValue(type) == kSensorNotUsed) {
      qv::RefuseWith(run,
                     "|en|Aborting - Sensor type is 'Not Used'. Must have valid Sensor type prior to this "
                     "operation.");
      return;
    }
    if (CalibrateSensor(run, sensor, locals)) return;
  }
}
