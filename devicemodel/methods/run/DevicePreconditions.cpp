/*
 * Checks a method runs before it touches the configuration: each sends a command, then tests an
 * item value. A failed check tells the user, sets the outcome and goes through the abort path;
 * true tells the calling body to return at once.
 */
#include "devicemodel/methods/run/DevicePreconditions.h"

#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"

namespace qv {

namespace {
constexpr std::int16_t kDeviceIsLocked = 0x01;

// The message, then the end through the abort path: the set-up stands in the way.
bool Refuse(MethodRun& run, const char* message) {
  if (run.Acknowledge(message)) return true;
  run.EndAsNotSetUpForIt();
  return run.ProcessAbort();
}
}  // namespace

bool RefuseWriteProtected(MethodRun& run) {
  if (run.SendCommand(15)) return true;
  if (run.Lib().IvarValue("write_protect") != 1) return false;
  return Refuse(run, "Aborting - Write Protection is enabled, it must be disabled prior to this operation.");
}

bool RefuseLocked(MethodRun& run) {
  if (run.SendCommand(76)) return true;
  // Only the lowest bit decides: a status of 3 is refused, while 2 passes.
  if ((run.Lib().IvarValue("lock_device_status_code") & kDeviceIsLocked) == 0) return false;
  return Refuse(run, "|en|Aborting - HART lock is enabled, it must be disabled prior to this operation.");
}

// The lock is not queried once the write protection check has returned true.
bool RefuseProtectedOrLocked(MethodRun& run) { return RefuseWriteProtected(run) || RefuseLocked(run); }

bool ReadSensorInUse(MethodRun& run, std::int16_t sensor, int line, std::int32_t& used) {
  constexpr std::int16_t kNotUsed = 250;
  // The sensor number is set before command 140 is sent, so that the command concerns this sensor.
  run.Lib().Iassign("sensor_number_variable_code", sensor);
  if (run.SendCommand(140)) return true;
  const auto type = ResolveElementMemberName(run.Kernel(), run.ComponentModel(), DDSource::Methods, line,
                                             "sensor_variables", sensor, 115, {{"SENSOR_TYPE", 122}});
  if (type == kUnresolvedName) {
    if (run.Acknowledge("|en|The sensor type cannot be read from the device description; the method ends.")) {
      return true;
    }
    run.SetOutcome(MethodOutcome::Failed);
    return run.ProcessAbort();
  }
  // A type code of 250 gives 0 and any other gives 1; used is left unchanged on the paths that
  // return true.
  used = run.Lib().IvarValue(type) != kNotUsed ? 1 : 0;
  return false;
}

}  // namespace qv
