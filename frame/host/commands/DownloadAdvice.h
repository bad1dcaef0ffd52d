#pragma once
// What the user can do about a download the device refused, where the device's own text points
// elsewhere.

#include <string>

#include "frame/host/session/FailedValue.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// A sensor type in use refused with the device's text of a sensor set "Not Used": a PV of both
// inputs whose new type shares no unit with the other sensor's type the device holds (download the
// types with the PV on one sensor first), or whose two types in the data set share none either
// (choose another PV or other types); a PV of both inputs refused over types that share no unit or
// over a sensor Not Used, and a sensor set Not Used refused under a PV of both: set's warning. ""
// for any other failure.
// dataSet is the data set's model, which holds the type the download wrote.
std::string DownloadAdvice(const IDDComponentsPtr& dataSet, const FailedValue& failed);

}  // namespace qv
