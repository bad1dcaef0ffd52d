// The abort methods of the sensor calibration and the sensor input trim: the active calibrator
// off, and a sensor back on its factory trim.

#include <array>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "devicemodel/methods/run/UndoWarnings.h"
#include "devicemodel/methods/CalibratorSwitch.h"
#include "devicemodel/methods/SensorTrimCodes.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/hart/HartCodes.h"

namespace {

using qv::trim::CalibratorOff;
using qv::trim::kCalibratorMayBeOn;
using qv::trim::kReadTrimUnits;
using qv::trim::kWriteCalibrationMode;
constexpr const char* kReturnToAutomatic = "Warning - Return control loop to automatic control.";
constexpr const char* kCalibratorOffHelp = "|en|Abort method to turn off active calibrator.";

// How the last command 145 of the undo was answered: not at all (the device lost), with a
// communication error, or with its reply.
struct FactoryTrimReply {
  bool lost = false;
  bool answered = false;
};

// Sends command 145 and shows the 2-second notice after every send, the first included, while the
// device answers "Busy", for at most kBusyBoundSeconds (the user cannot break it in an abort run).
// Each send is one try of the undo (restores). True when the body must end.
bool RevertToFactory(qv::MethodRun& run, const qv::DDLocalValuePtr& status, const std::string& restores,
                     const std::string& unconfirmed, FactoryTrimReply& reply) {
  for (std::int32_t waited = 0;;) {
    const bool ended = run.SendAsUndo(kWriteCalibrationMode, status, restores, unconfirmed, [&](bool aborted) {
      reply.lost = run.DeviceLost();
      reply.answered = !reply.lost && status->Element(1) == 0;
      return aborted || run.Delay(qv::kBusyPauseSeconds, "|en|Trim location reverting to factory...");
    });
    if (ended) return true;
    waited += qv::kBusyPauseSeconds;
    if (!reply.answered || status->Element(0) != qv::HartResponseCode::Busy || waited >= qv::kBusyBoundSeconds) {
      return false;
    }
  }
}

// Calibration mode of the sensor (index 0 or 1) back to factory trim, asked again while the
// device is busy; then its trim units read again. A mode the device did not confirm is named.
void RestoreFactoryTrim(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                        const std::string& Name, qv::DDObjectPtr& Obj, bool InAbort, std::int16_t sensorIndex) {
  static constexpr std::array<int, 2> kSourceLines = {3857, 3897};
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status)});
  auto& lib = run.Lib();
  run.IgnoreStatus();
  lib.Iassign("sensor_number_variable_code", sensorIndex);
  const std::string mode = qv::ResolveElementMemberName(Kernel, ComponentModel, qv::DDSource::Methods,
                                                        kSourceLines[static_cast<std::size_t>(sensorIndex)],
                                                        "sensor_variables", sensorIndex, 35, {{"SENSOR_CALIB", 40}});
  lib.Iassign(mode, 0);
  // The abort methods of a failed sensor trim say what they could not undo (not in the device
  // description, whose abort methods end silently then).
  const std::string sensor = "Sensor " + std::to_string(sensorIndex + 1);
  const std::string unconfirmed = qv::UserTrimMayRemain(sensorIndex + 1);
  FactoryTrimReply reply;
  const bool ended = RevertToFactory(run, status, "return " + sensor + " to factory trim", unconfirmed, reply);
  const std::uint8_t code = status->Element(0);
  const bool confirmed = reply.answered && code == 0;
  // The state left is named however the body ends: also where the code's text ended it (a code the
  // command does not define is an error of the library) or the read of the units did. The undo's
  // own exchange tells whether the device was lost, not the read of the units after it.
  const bool bodyEnds = ended ||
                        (reply.answered && code != 0 && run.DisplayResponseStatus(kWriteCalibrationMode, code)) ||
                        run.SendCommand(kReadTrimUnits);
  run.WarnUnconfirmed(confirmed, unconfirmed, reply.lost);
  if (bodyEnds) return;
  run.Acknowledge(kReturnToAutomatic);
}

}  // namespace

QV_METHOD_ATTRS(Abort_turn_off_calibrator_method) {
  static const qv::MethodAttrsSpec spec{"|en|Abort Cal Off", kCalibratorOffHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(Abort_turn_off_calibrator_method) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.IgnoreStatus();
  bool ended = false;
  const bool confirmed = CalibratorOff(run, ended);
  run.WarnUnconfirmed(confirmed, kCalibratorMayBeOn);
  if (ended) return;
  run.Acknowledge(kReturnToAutomatic);
}

QV_METHOD_ATTRS(METHOD_abort_sensor_1_trim_factory) {
  static const qv::MethodAttrsSpec spec{
      "|en|Abort Snsr 1 trim-fact",
      "|en|Abort Trim Location(Factory) - set trim location to factory and disables active calibrator."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_abort_sensor_1_trim_factory) {
  RestoreFactoryTrim(Kernel, ComponentModel, Name, Obj, InAbort, 0);
}

QV_METHOD_ATTRS(METHOD_abort_sensor_2_trim_factory) {
  static const qv::MethodAttrsSpec spec{
      "|en|Abort Snsr 2 trim-fact",
      "|en|Abort Trim Location(Factory) - set trim location to factory and disables active calibrator."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_abort_sensor_2_trim_factory) {
  RestoreFactoryTrim(Kernel, ComponentModel, Name, Obj, InAbort, 1);
}

QV_METHOD_ATTRS(METHOD_abort_turn_off_calibrator) {
  static const qv::MethodAttrsSpec spec{"|en|Abort Cal Off", kCalibratorOffHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// Asks whether the calibrator goes off; a cancelled question in an abort run counts as "Disable".
QV_METHOD_BODY(METHOD_abort_turn_off_calibrator) {
  std::int32_t cal_mode_choice = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("cal_mode_choice", cal_mode_choice)});
  run.IgnoreStatus();
  if (run.SelectFromList("|en|Exiting Sensor Trim: Should Active Calibrator be Disabled?",
                         "|en|Disable Calibrator;Leave It On", cal_mode_choice)) {
    return;
  }
  if (cal_mode_choice != 0) return;
  bool ended = false;
  run.WarnUnconfirmed(CalibratorOff(run, ended), kCalibratorMayBeOn);
}
