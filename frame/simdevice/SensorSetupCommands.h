#pragma once
// The sensor set-up commands of the simulated transmitter (its own command numbers): 136 and 137
// (a sensor's 2-wire offset), 138 (device options), 139 (sensor count), 140 (read type and
// connection), 141 (write them), 142 (read the trim data), 143 to 146 (user trim values,
// calibration mode, trim units), 147 to 149 (thermocouple degradation) and 174 and 175 (special
// sensor coefficients) and 205 to 208 (thermocouple resistance diagnostic).

namespace qv {

class SimCommandTable;

void AddSensorSetupCommands(SimCommandTable& table);

}  // namespace qv
