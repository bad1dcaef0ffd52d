#include "devicemodel/methods/MethodSteps.h"

#include "devicemodel/methods/FloatArithmetic.h"
#include "devicemodel/methods/MethodRun.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {

namespace {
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
  for (std::int32_t waited = 0; status->Element(0) == kBusyResponse && waited < kBusyBoundSeconds;
       waited += kBusyPauseSeconds) {
    if (run.Delay(kBusyPauseSeconds, pausePrompt)) return true;
    if (run.Send(command, status)) return true;
  }
  return false;
}

}  // namespace qv
