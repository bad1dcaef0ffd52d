// The sensor input trim: one sensor's lower point, upper point or both trimmed against reference
// inputs entered by the user, each point read back five times and verified against the device's
// trim status; the active calibrator and the factory trim are put back through the abort methods.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/FloatArithmetic.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "devicemodel/methods/SensorTrimCodes.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

using namespace qv::trim;
constexpr std::uint8_t kMalfunction = 0x80;  // field device status
constexpr std::uint8_t kTrimFailures = kExcessiveCorrection | kCalibrationError;
constexpr int kSummaryByte = 3;
constexpr std::int32_t kLastRepeatedPass = 3;  // a point is verified at most four times
constexpr std::int32_t kReadings = 5;
constexpr const char* kCalibratorAbort = "METHOD_abort_turn_off_calibrator";
constexpr const char* kTryAgain = "|en|Do you want to try again?";

struct TrimLocals {
  std::int32_t cntr = 0;
  std::int32_t cntr1 = 0;
  std::int32_t trim_choice = 0;
  qv::DDLocalValuePtr status = qv::MethodRun::CharArray(3);
  qv::DDLocalValuePtr xmtr_status = qv::MethodRun::CharArray(25);
  qv::DDLocalValuePtr status_string = qv::MethodRun::CharArray(40);
  float pv_value = 0.0f;
  std::vector<std::int32_t> v_id = std::vector<std::int32_t>(3, 0);
  std::vector<std::int32_t> ids = std::vector<std::int32_t>(2, 0);
  std::int32_t which_sensor = 0;
  std::int32_t sensor_choice = 0;
  std::int32_t cal_mode_choice = 0;
  std::int32_t cal_mode_on = 0;
  // No local of the method: whether the read of the trim data brought the calibration limits.
  bool limitsRead = true;

  void HandTo(qv::MethodRun& run) const {
    run.Locals({qv::Local("cntr", cntr), qv::Local("cntr1", cntr1), qv::Local("trim_choice", trim_choice),
                qv::Local("status", status), qv::Local("xmtr_status", xmtr_status),
                qv::Local("status_string", status_string), qv::Local("pv_value", pv_value), qv::Local("v_id", v_id),
                qv::Local("ids", ids), qv::Local("which_sensor", which_sensor),
                qv::Local("sensor_choice", sensor_choice), qv::Local("cal_mode_choice", cal_mode_choice),
                qv::Local("cal_mode_on", cal_mode_on)});
  }
  bool Sensor2() const { return which_sensor != 0; }
};

// The DD items of one sensor input.
struct TrimmedInput {
  const char* trimUnits;
  const char* lowerLimit;
  const char* upperLimit;
  const char* calibrationMode;
  const char* factoryTrimAbort;
  const char* lowerValue;
  const char* upperValue;
  std::int16_t deviceVariable;  // its code and its element of deviceVariables
  int typeLine;                 // of sensor_variables[n].SENSOR_TYPE
  const char* readBackText;
};

constexpr std::array<TrimmedInput, 2> kInputs = {{
    {"sensor_1_upper_lower_trim_units", "sensor_1_lower_trim_point_limit", "sensor_1_upper_trim_point_limit",
     "sensor_1_calibration_mode", "METHOD_abort_sensor_1_trim_factory", "sensor_1_lower_trim_point_value",
     "sensor_1_upper_trim_point_value", 2, 5931, "|en|Snsr 1 is %[.2f]{pv_value} %{1}"},
    {"sensor_2_upper_lower_trim_units", "sensor_2_lower_trim_point_limit", "sensor_2_upper_trim_point_limit",
     "sensor_2_calibration_mode", "METHOD_abort_sensor_2_trim_factory", "sensor_2_lower_trim_point_value",
     "sensor_2_upper_trim_point_value", 3, 5939, "|en|Snsr 2 is %[.2f]{pv_value} %{1}"},
}};

const TrimmedInput& InputOf(const TrimLocals& locals) { return kInputs[locals.Sensor2() ? 1 : 0]; }

// The source lines of a read-back's references, by sensor.
struct ReadBackLines {
  std::array<int, 2> reading;
  std::array<int, 2> valueId;
  std::array<int, 2> unitsId;
};

// What differs between the lower and the upper trim point.
struct TrimPoint {
  bool upper;
  std::int16_t command;
  const char* connect;
  const char* connectWithoutLimits;  // the limits were not read
  const char* entry;
  const char* retryOptions;
  const char* performing;
  const char* stuck;
  ReadBackLines lines;
};

constexpr TrimPoint kLowerPoint = {
    false,
    kWriteLowerTrim,
    "|en|Connect lower ref\r\ninput in the range:\r\n\r\n %[3.2f]{1} to %[3.2f]{2} %{0}",
    "|en|Connect lower ref\r\ninput in the range:\r\n\r\n unknown: the device did not give "
    "its limits.",
    "|en|Enter Lower trim ref input value:",
    "|en|Yes;No - Abort method",
    "|en|Performing lower trim...",
    "|en| >>> ABORTING <<<\r\nDevice stuck in lower trim.",
    {{6103, 6109}, {6117, 6124}, {6118, 6125}}};
constexpr TrimPoint kUpperPoint = {true,
                                   kWriteUpperTrim,
                                   "|en|Connect high ref input in the range:\r\n\r\n %[3.2f]{1} to %[3.2f]{2} %{0}",
                                   "|en|Connect high ref input in the range:\r\n\r\n unknown: the device did not give "
                                   "its limits.",
                                   "|en|Enter high trim ref input value:",
                                   "|en|Yes;No- Exit method",
                                   "|en|Performing upper trim...",
                                   "|en|>>> ABORTING <<<\r\nDevice stuck in upper trim.",
                                   {{6208, 6214}, {6222, 6229}, {6223, 6230}}};

// deviceVariables[code].member of the trimmed sensor, resolved at its place in the DD source.
std::string DeviceVariableMember(qv::MethodRun& run, const TrimLocals& locals, const std::array<int, 2>& lines,
                                 int elementColumn, const char* member) {
  const TrimmedInput& input = InputOf(locals);
  return qv::ResolveElementMemberName(run.Kernel(), run.ComponentModel(), qv::DDSource::Methods,
                                      lines[locals.Sensor2() ? 1 : 0], "deviceVariables", input.deviceVariable,
                                      elementColumn, {{member, elementColumn + 5}});
}

// Sensor choice, write protection, a device malfunction, an unused sensor and the loop warning.
// True when the body must end.
bool StartUpChecks(qv::MethodRun& run, TrimLocals& locals) {
  auto& lib = run.Lib();
  if (run.SelectFromList("|en|Select Sensor to trim:", "|en|Sensor 1;Sensor 2", locals.sensor_choice)) return true;
  locals.which_sensor = locals.sensor_choice == 0 ? 0 : 1;
  lib.SetAllRespCode(0);
  lib.SetDeviceStatus(0xFF, 0);
  if (qv::RefusedWhenWriteProtected(run)) return true;
  run.GetMoreStatus(locals.status, locals.xmtr_status);
  if (run.Aborted()) return true;
  if ((locals.status->Element(2) & kMalfunction) != 0) {
    run.SetOutcome(qv::MethodOutcome::Refused);
    const std::uint8_t summary = locals.xmtr_status->Element(kSummaryByte);
    for (const std::uint8_t bit : {0x01, 0x10, 0x04, 0x08}) {
      if ((summary & bit) == 0) continue;
      run.DisplayXmtrStatus("device_specific_status_3", bit);
      if (run.Aborted()) return true;
    }
    if (run.Delay(3, "|en|Aborting - Unable to perform operation due to device malfunction.")) return true;
    run.ProcessAbort();
    return true;
  }
  const TrimmedInput& input = InputOf(locals);
  lib.Iassign("sensor_number_variable_code", static_cast<std::int16_t>(locals.which_sensor));
  if (run.SendCommand(kReadStaticData)) return true;
  const std::string type = qv::ResolveElementMemberName(
      run.Kernel(), run.ComponentModel(), qv::DDSource::Methods, input.typeLine, "sensor_variables",
      static_cast<std::int16_t>(locals.which_sensor), 53, {{"SENSOR_TYPE", 58}});
  if (lib.IvarValue(type) == kSensorNotUsed) {
    return qv::RefuseWith(run,
                          "|en|Aborting - Sensor type is 'Not Used'. Must have valid Sensor type prior to "
                          "this operation.");
  }
  return run.Acknowledge(
      "|en|Warning - Pressing Next will change device output.Put loop in manual."
      "|en zz|Warning - Pressing OK will change device output.Put loop in manual.");
}

// The active calibrator: kept on or switched on at the user's choice, with the question to switch it
// off registered for every end, and the warnings when the other sensor is in use. True when the body
// must end.
bool CalibratorSetUp(qv::MethodRun& run, TrimLocals& locals) {
  auto& lib = run.Lib();
  if (run.SendCommand(kReadCalibratorMode)) return true;
  locals.cal_mode_on = lib.IvarValue("calibrator_mode") == 1 ? -1 : 0;
  if (locals.cal_mode_on != 0) {
    locals.cal_mode_choice = 1;
    run.AddAbortMethod(kCalibratorAbort);
    if (run.Acknowledge("|en|Sensor Trim: Active Calibrator is already enabled.")) return true;
  } else {
    if (run.SelectFromList("|en|Select Active Calibrator mode:\r\n\r\nSelect 'Active Calibrator On' if using a "
                           "calibration device. This is critical if the calibrator requires constant current for "
                           "calibration. If using a sensor or a calibration device that can accept pulsed current, "
                           "select 'Active Calibrator Off':",
                           "|en|Active Calibrator On;Active Calibrator Off", locals.cal_mode_choice)) {
      return true;
    }
    if (locals.cal_mode_choice == 0) {
      run.AddAbortMethod(kCalibratorAbort);
      lib.Iassign("calibrator_mode", 1);
      if (run.SendCommand(kWriteCalibratorMode)) return true;
      run.WentOnAfterRefusal(kWriteCalibratorMode, "Active Calibrator On", "the trim goes on without it");
      locals.cal_mode_on = 1;
    }
  }
  if (locals.cal_mode_on != 0) {
    const bool sensor2 = locals.Sensor2();
    run.SendCommandTrans(kReadStaticData, sensor2 ? 1 : 2);
    if (run.AbortedAfterSend(kReadStaticData)) return true;
    if (lib.IvarValue(sensor2 ? "sensor_1_type" : "sensor_2_type") != kSensorNotUsed) {
      const std::string other = sensor2 ? "1" : "2";
      const std::string trimmed = sensor2 ? "2" : "1";
      if (run.Acknowledge("|en|Sensor " + other +
                          " is also configured.  This will affect use of active "
                          "calibrator with sensor " +
                          trimmed + ".")) {
        return true;
      }
      if (run.Acknowledge("|en|Configuring sensor " + other +
                          " as unused and not PV is recommended when you are "
                          "trimming sensor " +
                          trimmed + " using active calibrator.")) {
        return true;
      }
    }
  }
  return run.SendCommand(kReadTrimUnits);
}

// Trim units and limits, the sensor on user trim (a busy device asked again with a pause, any other
// refusal shown and the end through the abort methods), then the trim points. True when the body
// must end.
bool PrepareUserTrim(qv::MethodRun& run, TrimLocals& locals) {
  auto& lib = run.Lib();
  const TrimmedInput& input = InputOf(locals);
  if (run.GetDevVarValue("|en|Select Trim Units:", input.trimUnits)) return true;
  if (run.SendCommand(kReadStaticTrim)) return true;
  // Its code does not end the trim; a refusal leaves the limits unknown.
  locals.limitsRead = run.Accepted("read_static_data_trim", lib.SendStatus()[0]);
  if (run.VARID(input.trimUnits, locals.v_id[0]) || run.VARID(input.lowerLimit, locals.v_id[1]) ||
      run.VARID(input.upperLimit, locals.v_id[2])) {
    return true;
  }
  lib.Iassign(input.calibrationMode, 1);
  run.AddAbortMethod(input.factoryTrimAbort);
  lib.SetAllRespCode(0);
  lib.SetDeviceStatus(255, 0);
  if (qv::SendUntilNotBusy(run, kWriteCalibrationMode, locals.status, "|en|Busy")) return true;
  if (run.ResponseCheck(kWriteCalibrationMode, locals.status)) return true;
  lib.Iassign("sensor_number_variable_code", static_cast<std::int16_t>(locals.which_sensor));
  return run.SelectFromList("|en|Select Trim points", "|en|Lower Only;Upper Only;Lower & Upper", locals.trim_choice);
}

// The read-back's message: the average of the readings the device gave, and how many those were
// where it did not give all; none given, the value is unknown.
std::string ReadBackText(const TrimmedInput& input, const TrimLocals& locals, std::int32_t given) {
  if (given == kReadings) return input.readBackText;
  const std::string counted = std::to_string(given) + " of " + std::to_string(kReadings) + " readings";
  if (given == 0) {
    return std::string("|en|Snsr ") + (locals.Sensor2() ? "2" : "1") + " is unknown: the device gave none of its " +
           std::to_string(kReadings) + " readings.";
  }
  return std::string(input.readBackText) + ", averaged from " + counted + " (the device did not give the others)";
}

// Five readings of the trimmed sensor averaged and shown: a reading the device did not give is left
// out of the average. A fault of the arithmetic ends the run through the abort methods. True when
// the body must end.
bool ReadBack(qv::MethodRun& run, const TrimPoint& point, TrimLocals& locals) {
  auto& lib = run.Lib();
  const TrimmedInput& input = InputOf(locals);
  std::int32_t given = 0;
  do {
    lib.Iassign("device_variable_code_1", input.deviceVariable);
    if (run.SendCommand(kReadDeviceVariables)) return true;
    const std::string value = DeviceVariableMember(run, locals, point.lines.reading, 67, "DIGITAL_VALUE");
    const double reading = lib.FvarValue(value);
    if (!qv::ReadFailed(run.ComponentModel(), value)) {
      qv::FloatArithmetic sum;
      locals.pv_value = sum.Store(static_cast<double>(locals.pv_value) + reading);
      if (qv::EndOnArithmeticFault(run, sum)) return true;
      ++given;
    }
    ++locals.cntr1;
  } while (locals.cntr1 < kReadings);
  if (given > 0) {
    qv::FloatArithmetic mean;
    locals.pv_value = mean.Store(static_cast<double>(locals.pv_value) / given);
    if (qv::EndOnArithmeticFault(run, mean)) return true;
  }
  if (run.VARID(DeviceVariableMember(run, locals, point.lines.valueId, 56, "DIGITAL_VALUE"), locals.ids[0]))
    return true;
  if (run.VARID(DeviceVariableMember(run, locals, point.lines.unitsId, 56, "DIGITAL_UNITS"), locals.ids[1]))
    return true;
  return run.Delay(3, ReadBackText(input, locals, given), qv::MethodRun::Ids(locals.ids));
}

// The user's answer to a refused trim or a failed one: again (false) or the end (true).
bool EndsOnNo(qv::MethodRun& run, const TrimPoint& point) {
  std::int32_t choice = 0;
  if (run.SelectFromList(kTryAgain, point.retryOptions, choice)) return true;
  if (choice == 0) return false;
  run.EndAtUsersChoiceAfterRefusal();
  run.ProcessAbort();
  return true;
}

// Verification passes 2 s apart while the device still applies the trim, at most four; a device
// still busy after them ends the run. True when the body must end.
bool Verify(qv::MethodRun& run, const TrimPoint& point, TrimLocals& locals) {
  locals.cntr = 0;
  for (;;) {
    if (run.Delay(2, "|en|Verifying Trim\r\nComplete...")) return true;
    locals.pv_value = 0.0f;
    locals.cntr1 = 0;
    if (ReadBack(run, point, locals)) return true;
    run.GetMoreStatus(locals.status, locals.xmtr_status);
    if (run.Aborted()) return true;
    const std::int32_t passes = locals.cntr++;
    if (locals.status->Element(0) != kUpdateInProgress) return false;
    if (passes >= kLastRepeatedPass) break;
  }
  run.SetOutcome(qv::MethodOutcome::Failed);
  if (run.Acknowledge(point.stuck)) return true;
  run.ProcessAbort();
  return true;
}

// One trim point: the reference entered and sent until the device takes it, the trim verified, and
// again while the device reports a failed trim and the user asks for it. True when the body must end.
bool TrimOnePoint(qv::MethodRun& run, const TrimPoint& point, TrimLocals& locals) {
  const TrimmedInput& input = InputOf(locals);
  for (;;) {
    if (locals.limitsRead ? run.Acknowledge(point.connect, qv::MethodRun::Ids(locals.v_id))
                          : run.Acknowledge(point.connectWithoutLimits)) {
      return true;
    }
    const char* entered = point.upper ? input.upperValue : input.lowerValue;
    if (run.GetDevVarValue(point.entry, entered) || qv::EndWhenNotRead(run, entered)) return true;
    if (run.Send(point.command, locals.status)) return true;
    const std::uint8_t code = locals.status->Element(0);
    if (code != 0) {
      if (run.DisplayResponseStatus(point.command, code) || EndsOnNo(run, point)) return true;
      continue;
    }
    if (run.Delay(30, point.performing)) return true;
    if (Verify(run, point, locals)) return true;
    const std::uint8_t operation = locals.xmtr_status->Element(kOperationByte);
    if ((operation & kTrimFailures) == 0) return false;
    for (const std::uint8_t bit : {kExcessiveCorrection, kCalibrationError}) {
      if ((operation & bit) == 0) continue;
      run.DisplayXmtrStatus("device_specific_status_2", bit);
      if (run.Aborted()) return true;
    }
    if (EndsOnNo(run, point)) return true;
  }
}

// The trim data read back, the sensor kept on user trim, and the end through the calibrator
// question and the loop notice.
void Complete(qv::MethodRun& run, const TrimLocals& locals) {
  if (run.SendCommand(kReadStaticTrim)) return;
  run.RemoveAbortMethod(InputOf(locals).factoryTrimAbort);
  run.AddAbortMethod("auto_loop_msg");
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

}  // namespace

QV_METHOD_ATTRS(METHOD_sensor_input_trim) {
  static const qv::MethodAttrsSpec spec{
      "|en|Calibrate Sensors",
      "|en|Sensor Input Trim - Performs the calibration of the sensor to the input electronics. The other sensor "
      "must be disabled prior to this method. Aborting this method will set Cal Mode to Factory trim. This is an "
      "offset (lower) and slope (upper) trim. It is not recommended to do the upper without doing lower first."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A busy device is asked again with a pause before the sensor goes on user trim; a fault of the
// read-back arithmetic ends the run through the abort methods (calibrator question, factory trim).
QV_METHOD_BODY(METHOD_sensor_input_trim) {
  TrimLocals locals;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  locals.HandTo(run);
  run.IgnoreStatus();
  if (StartUpChecks(run, locals) || CalibratorSetUp(run, locals) || PrepareUserTrim(run, locals)) return;
  if (locals.trim_choice == 0 || locals.trim_choice == 2) {
    if (locals.trim_choice == 0 && run.Acknowledge("|en|This might affect upper trim.")) return;
    if (TrimOnePoint(run, kLowerPoint, locals)) return;
  }
  if (locals.trim_choice == 1 || locals.trim_choice == 2) {
    if (locals.trim_choice == 1 &&
        run.Acknowledge("|en|This should be done only if lower trim already has been performed.")) {
      return;
    }
    if (TrimOnePoint(run, kUpperPoint, locals)) return;
  }
  Complete(run, locals);
}
