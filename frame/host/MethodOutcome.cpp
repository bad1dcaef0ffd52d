/*
 * Turns a method's outcome into the program's exit code, with one line on err for each outcome but
 * Completed.
 */
#include "frame/host/MethodOutcome.h"

#include <ostream>

#include "platform/cli/CommandLineTool.h"

namespace qv {

int MethodExitCode(MethodOutcome outcome, const std::string& name, std::ostream& err) {
  const char* ended = nullptr;
  // There is no default: a new outcome needs its own case, or ended is still null when printed.
  switch (outcome) {
    case MethodOutcome::Completed:
      return kExitDone;
    case MethodOutcome::Cancelled:
      ended = "the method was cancelled";
      break;
    case MethodOutcome::Refused:
      ended = "the device refused the method";
      break;
    case MethodOutcome::Failed:
      ended = "the method ended with an error";
      break;
    case MethodOutcome::NotRun:
      ended = "the device model has no body for this method";
      break;
  }
  err << "dtmframe: " << name << ": " << ended << "\n";
  return kExitError;
}

}  // namespace qv
