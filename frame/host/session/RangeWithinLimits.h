#pragma once
// The PV's range against the sensor limits the device gave for the PV the download assigned (its
// command 14 after the assignment): the device keeps a range outside them from an earlier PV, and
// refuses it when it is written again.

#include <optional>

#include "frame/host/session/FailedValue.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// The range value outside the limits, its text "the range L to U UNITS lies outside the limits of
// PV, LL to UL UNITS: ..."; nothing where the online model holds no limits of the PV, or the range
// lies within them.
std::optional<FailedValue> RangeOutsideThePvLimits(const IDDComponentsPtr& online);

}  // namespace qv
