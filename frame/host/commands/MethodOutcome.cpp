#include "frame/host/commands/MethodOutcome.h"

#include <ostream>

#include "frame/host/common/HostExitCode.h"

namespace qv {

MethodOutcome ConsoleVerdict(MethodOutcome run, bool messageCancelled, bool cancelledUnanswered) {
  if (run == MethodOutcome::Completed && messageCancelled) return MethodOutcome::Cancelled;
  if (run == MethodOutcome::EndedByChoice && cancelledUnanswered) return MethodOutcome::Cancelled;
  return run;
}

int MethodExitCode(MethodOutcome outcome, const std::string& name, std::ostream& err, const std::string& detail) {
  const char* ended = nullptr;
  int exitCode = kExitError;
  switch (outcome) {
    case MethodOutcome::Completed:
      return kExitDone;
    case MethodOutcome::EndedByChoice:
      // A way out the method offers: no failure, but not what the method is for either.
      ended = "the method ended at the user's choice";
      exitCode = kExitDone;
      break;
    case MethodOutcome::EndedByChoiceAfterRefusal:
      // The device's reason was shown; what the method is for was not done.
      ended = "the device refused a step; the method ended at the user's choice";
      break;
    case MethodOutcome::DeviceLost:
      // The detail is the whole cause line here (one that names a lost connection).
      err << "dtmframe: " << (detail.empty() ? std::string(kDeviceStoppedAnswering) : detail) << "\n";
      return kExitNoDevice;
    case MethodOutcome::Cancelled:
      ended = "the method was cancelled";
      break;
    case MethodOutcome::Refused:
      ended = "the device refused the method";
      break;
    case MethodOutcome::Failed:
      ended = "the method ended with an error";
      break;
    case MethodOutcome::NotApplicable:
      // The method's message said why; the device is as it was meant to be left.
      ended = "the method does not apply to the device as it is set up";
      exitCode = kExitDone;
      break;
    case MethodOutcome::CannotRunAsSetUp:
      // The method's message said what stands in the way; the device refused nothing.
      ended = "the method cannot run as the device is set up";
      break;
    case MethodOutcome::ValueNotRead:
      // No reply came: the device refused nothing, and answered after.
      ended = "the method could not read a value it shows";
      break;
    case MethodOutcome::NotRun:
      ended = "the device model has no body for this method";
      break;
  }
  err << "dtmframe: " << name << ": " << ended << (detail.empty() ? "" : " (" + detail + ")") << "\n";
  return exitCode;
}

}  // namespace qv
