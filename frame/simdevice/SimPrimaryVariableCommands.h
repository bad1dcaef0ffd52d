#pragma once
// The primary-variable configuration commands of the simulated transmitter: 34 (damping), 35
// (range values), 36 and 37 (range values from the applied process), 44 (units) and 49 (sensor
// serial number).

namespace qv {

class SimCommandTable;

void AddPrimaryVariableCommands(SimCommandTable& table);

}  // namespace qv
