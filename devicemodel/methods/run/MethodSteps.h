#pragma once
// Steps the sensor and calibration methods share on top of a method run: the end of a body after a
// floating-point fault, a write the device may answer "Busy" for a while, the refusals of a
// protected or locked device, and a value whose read failed.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"

namespace qv {

class FloatArithmetic;
class MethodRun;

// A busy device is asked again after this pause, for at most kBusyBoundSeconds.
inline constexpr std::int32_t kBusyPauseSeconds = 2;
inline constexpr std::int32_t kBusyBoundSeconds = 60;

// After a fault of the body's arithmetic: tells the user, ends the run through its abort methods
// (the calibrator off, the sensor back on its factory trim) and returns true. False without a fault.
bool EndOnArithmeticFault(MethodRun& run, const FloatArithmetic& arithmetic);

// Sends the command; while the device answers "Busy", shows pausePrompt for kBusyPauseSeconds and
// sends it again, up to kBusyBoundSeconds. status holds the last answer ("Busy" at the bound).
// True when the body must end (the run was aborted).
bool SendUntilNotBusy(MethodRun& run, std::int16_t command, const DDLocalValuePtr& status,
                      const std::string& pausePrompt);

// The run ends with outcome: the message, then the end through the abort methods. Returns true.
bool EndWith(MethodRun& run, MethodOutcome outcome, const std::string& message);

// The device's set-up stands in the way of the method: EndWith CannotRunAsSetUp. Returns true.
bool RefuseWith(MethodRun& run, const std::string& message);

// Write protection (command 15) and the HART lock (command 76) as the device reports them; each
// refuses the run with its text. True when the body must end.
bool RefusedWhenWriteProtected(MethodRun& run);
bool RefusedWhenLocked(MethodRun& run);

// Whether the database holds the variable with the error of a read that failed (not a value the
// method gave it since).
bool ReadFailed(const IDDComponentsPtr& ComponentModel, const std::string& name);

// A value the device did not give, where the method would take it for the device's (an entry the
// user kept with an empty answer, a result it shows), ends the run refused, the value named, through
// the abort methods. True when the body must end.
bool EndWhenNotRead(MethodRun& run, const std::string& variable);

}  // namespace qv
