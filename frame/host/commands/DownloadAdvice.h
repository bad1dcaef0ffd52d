#pragma once
// What the user can do about a download the device refused, where the device's own text points
// elsewhere.

#include <string>

#include "frame/host/session/FailedValue.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// A sensor type in use refused with the device's text of a sensor set "Not Used": a PV of both
// inputs whose two sensor types, one at a time, would share no unit (download the types with the PV
// on one sensor first), or share none in the data set either (choose another PV or other types).
// "" for any other failure.
// dataSet is the data set's model, which holds the type the download wrote.
std::string DownloadAdvice(const IDDComponentsPtr& dataSet, const FailedValue& failed);

}  // namespace qv
