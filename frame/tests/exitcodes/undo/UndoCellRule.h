#pragma once
// How a run of an undo row differs from the undo table's rule: the state is back, or the run names
// the state that may remain and exits 1 (3 for a device that stopped answering), never 0. Shared by
// the undo tables over the simulated transmitter and over HART-IP.

#include <optional>
#include <string>

#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/tests/UndoRows.h"

namespace qv::testing {

// "" when the run meets the rule; silent: the device answered nothing from the fault on, so a
// state named must end 3. state: the device's as the run left it (none: no state file).
std::string UndoDifferences(const UndoRow& row, bool silent, const ProgramRun& run,
                            const std::optional<SimConfiguration>& state);

}  // namespace qv::testing
