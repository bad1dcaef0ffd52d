#pragma once
// The PV's range against the sensor limits the device gives for its PV, read after a download's
// writes: the device keeps a range outside them from an earlier PV or sensor type, and refuses it
// when it is written again.

#include <optional>

#include "frame/host/session/FailedValue.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The range value outside the limits, its text "the range L to U UNITS lies outside the limits of
// PV, LL to UL UNITS, ..."; nothing where the range or the limits could not be had, or the range
// lies within them. Reads both limits from the device with one command, tried as the download's
// own reads are: a read that failed is the value returned.
std::optional<FailedValue> RangeOutsideThePvLimits(const IDDComponentsPtr& online);

}  // namespace qv
