#pragma once
// The requests of a read whose failure no row shows: the values the read sent them for (the
// sensors' types that the units' names follow) are none of its rows, so the rows and the exit code
// say nothing of them. Each such command gets one warning line with what it read and the cause.

#include <set>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class OnlineStateWatch;

// "warning: command N (the read of LABEL (name) and ..., which no row shows): <cause>", one line a
// command, for the values the watch saw fail that still carry their error and are none of shown;
// a command that failed a value of shown as well is the rows' to tell.
std::vector<std::string> UnshownReadFailures(const IDDComponentsPtr& online, const OnlineStateWatch& watch,
                                             const std::set<std::string>& shown);

}  // namespace qv
