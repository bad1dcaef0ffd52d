#include "devicemodel/methods/run/MethodSteps.h"

#include "devicemodel/methods/run/FloatArithmetic.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {
constexpr std::int16_t kReadOutputInfo = 15;
constexpr std::int16_t kReadLockState = 76;
constexpr const char* kArithmeticFault =
    "|en|Calculation error - a result is out of range or undefined. Nothing of it was sent to the device.";
}  // namespace

bool EndOnArithmeticFault(MethodRun& run, const FloatArithmetic& arithmetic) {
  if (!arithmetic.Faulted()) return false;
  run.SetOutcome(MethodOutcome::Failed);
  if (run.Acknowledge(kArithmeticFault)) return true;
  run.ProcessAbort();
  // A body run as an abort method ends here too: its next statements would use the faulty values.
  return true;
}

bool SendUntilNotBusy(MethodRun& run, std::int16_t command, const DDLocalValuePtr& status,
                      const std::string& pausePrompt) {
  if (run.Send(command, status)) return true;
  for (std::int32_t waited = 0; status->Element(0) == HartResponseCode::Busy && waited < kBusyBoundSeconds;
       waited += kBusyPauseSeconds) {
    if (run.Delay(kBusyPauseSeconds, pausePrompt)) return true;
    if (run.Send(command, status)) return true;
  }
  return false;
}

bool EndWith(MethodRun& run, MethodOutcome outcome, const std::string& message) {
  run.SetOutcome(outcome);
  if (!run.Acknowledge(message)) run.ProcessAbort();
  return true;
}

bool RefuseWith(MethodRun& run, const std::string& message) {
  return EndWith(run, MethodOutcome::CannotRunAsSetUp, message);
}

bool RefusedWhenWriteProtected(MethodRun& run) {
  if (run.SendCommand(kReadOutputInfo)) return true;
  if (run.Lib().IvarValue("write_protect") != 1) return false;
  return RefuseWith(run, "Aborting - Write Protection is enabled, it must be disabled prior to this operation.");
}

bool RefusedWhenLocked(MethodRun& run) {
  if (run.SendCommand(kReadLockState)) return true;
  if ((run.Lib().IvarValue("lock_device_status_code") & 0x01) == 0) return false;
  return RefuseWith(run, "|en|Aborting - HART lock is enabled, it must be disabled prior to this operation.");
}

bool ReadFailed(const IDDComponentsPtr& ComponentModel, const std::string& name) {
  const auto database = ComponentModel->DDWorkerDB();
  const auto entry = database ? database->ReadObject(DDDefinition::Create(name, DDItemKind::Variable)) : nullptr;
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  return variable && !variable->ToBeWritten() && variable->ErrorCode() != 0;
}

bool EndWhenNotRead(MethodRun& run, const std::string& variable) {
  if (!ReadFailed(run.ComponentModel(), variable)) return false;
  run.EndAsValueNotRead(variable);
  run.ProcessAbort();
  return true;
}

}  // namespace qv
