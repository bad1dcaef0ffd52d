#pragma once
// A PV of both sensors (their difference, average or first good) is given in a unit both sensor
// types give their values in, and reads two sensors in use: the device refuses one over two types
// that share no unit or over a sensor Not Used, and a PV of one sensor over that sensor Not Used.

#include <optional>
#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// What the user can do about such a mix: sensor types that share a unit are written one at a time,
// so the device takes them under a PV of one sensor.
inline constexpr const char* kUnitlessSensorMixAdvice =
    "choose a PV of one sensor, or sensor types that share a unit (download them with the PV on one sensor, then "
    "the PV)";

// Whether the data set's two sensor types share a unit: one the unit variables of both sensors
// offer for their types (a sensor not used offers every unit).
bool SensorTypesShareAUnit(const IDDKernelPtr& kernel);

// "the PV <pv> reads both sensors, but sensor 1 (<type>) and sensor 2 (<type>) share no unit" when
// the data set holds such a mix, the values as show prints them; nothing otherwise.
std::optional<std::string> UnitlessSensorMix(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts);

// That, followed by ", which the device refuses: " and the advice; for a PV of both sensors over a
// sensor Not Used, which the device refuses in any order of the writes, "the PV <pv> reads both
// sensors, but sensor N is Not Used, which the device refuses: " and what to choose instead, and
// for a PV of one sensor over it Not Used "the PV <pv> reads sensor N, but sensor N is Not Used,
// ..." alike; nothing without any.
std::optional<std::string> RefusedSensorMixClause(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts);

}  // namespace qv
