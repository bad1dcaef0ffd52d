#pragma once
// The warnings of the undos that put a device state back, each naming the state that may remain
// when the device did not confirm the undo; the run names the same states while they may remain.

#include <string>

namespace qv {

inline constexpr const char* kLoopMayBeFixed =
    "|en|Warning - The field device did not confirm leaving fixed current mode. The loop may still be fixed.";
inline constexpr const char* kCalibratorMayBeOn =
    "|en|Warning - The device did not confirm that the active calibrator is off. It may still be on.";
// sensor: "Sensor 1 Temperature".
std::string SimulationMayRemain(const std::string& sensor);
// sensor: "Sensor 1".
std::string UserTrimMayRemain(const std::string& sensor);

// The warning of the undo (an abort method's name), or "" for a method that puts no state back.
std::string UndoWarning(const std::string& undo);

// The sentences of a warning without its heading ("The field device did not confirm leaving fixed
// current mode. The loop may still be fixed."), its first said of an undo that sent nothing yet
// ("The return from fixed current mode was not sent. The loop may still be fixed."); the
// sentences as they are where the first is none of the undos'.
std::string UnsentState(const std::string& unconfirmed);

}  // namespace qv
