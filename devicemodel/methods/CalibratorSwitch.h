#pragma once
// The active calibrator switched off with command 181, as the calibration methods and their abort
// methods do it, and the warning when the device did not confirm it.

#include "devicemodel/methods/run/UndoWarnings.h"

namespace qv {
class MethodRun;
}

namespace qv::trim {

using qv::kCalibratorMayBeOn;

// Command 181 with the calibrator off; true when the device confirmed it (it answered, without a
// communication error, with a response code the command takes as done). ended: the body must end.
// It is sent as an undo's one try: the calibrator on is a state the device must not be left in.
bool CalibratorOff(MethodRun& run, bool& ended);

}  // namespace qv::trim
