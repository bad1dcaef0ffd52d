#pragma once
// Texts shared by the calibration mode and trim variables of the sensors.

namespace qv::SensorTrimText {

// Help of the user trim calibration mode, also the help of sensor 2's trim units.
inline constexpr const char* kUserTrimHelp = "Use calibration constants obtained in trim method.";

}  // namespace qv::SensorTrimText
