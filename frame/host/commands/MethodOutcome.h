#pragma once
// How a device method's run ended, and the exit code and message of "dtmframe method" for it: 0
// when it completed or the user took a way out the method offers (with a line that says so), 3
// when the device stopped answering, 1 with a line that says so when it was cancelled, refused or
// ended by an error.

#include <iosfwd>
#include <string>

#include "interfaces/dd/IMethodOutcomeRecord.h"

namespace qv {

// The run's outcome with what its console saw: a run that went on to its end although a message
// was cancelled (an abort method's prompt, a cancel the method did not act on) counts as cancelled,
// and so does a way out taken by a cancel the user did not type (Ctrl-C, the end of the answers).
MethodOutcome ConsoleVerdict(MethodOutcome run, bool messageCancelled, bool cancelledUnanswered);

// The exit code; for a run that did not complete, "dtmframe: NAME: <how it ended>" goes to err.
// detail, when not empty, says what the device did ("LABEL (name), command N: <cause>"); for a
// device lost it is the whole cause line.
int MethodExitCode(MethodOutcome outcome, const std::string& name, std::ostream& err, const std::string& detail = {});

}  // namespace qv
