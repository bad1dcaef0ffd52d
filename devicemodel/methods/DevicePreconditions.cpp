#include "devicemodel/methods/DevicePreconditions.h"

#include "devicemodel/methods/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"

namespace qv {

namespace {
constexpr std::int16_t kDeviceIsLocked = 0x01;

// The message, then the end through the abort path as refused.
bool Refuse(MethodRun& run, const char* message) {
  if (run.Acknowledge(message)) return true;
  run.SetOutcome(MethodOutcome::Refused);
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
  if ((run.Lib().IvarValue("lock_device_status_code") & kDeviceIsLocked) == 0) return false;
  return Refuse(run, "|en|Aborting - HART lock is enabled, it must be disabled prior to this operation.");
}

bool RefuseProtectedOrLocked(MethodRun& run) { return RefuseWriteProtected(run) || RefuseLocked(run); }

}  // namespace qv
