// Sensor calibration: a sensor back on its factory trim.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/MethodAttributes.h"
#include "devicemodel/methods/MethodRun.h"
#include "devicemodel/methods/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kWriteCalibrationMode = 145;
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
