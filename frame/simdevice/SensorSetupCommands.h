#pragma once
// The sensor set-up commands of the simulated transmitter (its own command numbers): 136 and 137
// (a sensor's 2-wire offset), 138 (device options), 139 (sensor count), 140 (read type and
// connection), 141 (write them), 142 (read the trim data), 143 to 146 (user trim values,
// calibration mode, trim units) and 147 to 149 (thermocouple degradation).

namespace qv {

class SimCommandTable;

void AddSensorSetupCommands(SimCommandTable& table);

}  // namespace qv
