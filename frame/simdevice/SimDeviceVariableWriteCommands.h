#pragma once
// The device-variable write commands of the simulated transmitter: 51 (dynamic variable
// assignments), 53, 55 and 56 (units, damping and sensor serial number of a device variable) and
// 79 (a device variable fixed for simulation).

namespace qv {

class SimCommandTable;

void AddDeviceVariableWriteCommands(SimCommandTable& table);

}  // namespace qv
