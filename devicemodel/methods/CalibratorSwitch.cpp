/*
 * Writes calibrator mode 0 to the device as an undo step and judges the reply.
 */
#include "devicemodel/methods/CalibratorSwitch.h"

#include "devicemodel/methods/SensorTrimCodes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv::trim {

bool CalibratorOff(MethodRun& run, bool& ended) {
  auto status = MethodRun::CharArray(3);
  run.Lib().Iassign("calibrator_mode", 0);
  ended = run.SendAsUndo(kWriteCalibratorMode, status, "turn the active calibrator off", kCalibratorMayBeOn);
  // The response code in element 0 counts only once the device answered and element 1 is 0.
  return !run.DeviceLost() && status->Element(1) == 0 && run.Accepted("write_calibrator_mode", status->Element(0));
}

}  // namespace qv::trim
