#pragma once
// Texts shared by the calibration mode and trim variables of the sensors.

namespace qv::SensorTrimText {

// Help of the user trim calibration mode, also the help of sensor 2's trim units.
inline constexpr const char* kUserTrimHelp = "Use calibration constants obtained in trim method.";

// Label and help of sensor 1's trim units, also those of the trim unit that command 142 reports.
inline constexpr const char* kSensor1TrimUnitsLabel = "|en|Snsr 1 trim units";
inline constexpr const char* kTrimUnitsHelp = "Units associated with the Upper and Lower sensor trim points.";

}  // namespace qv::SensorTrimText
