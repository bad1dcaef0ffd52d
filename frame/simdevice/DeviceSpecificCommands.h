#pragma once
// The device-specific commands of the simulated transmitter: the sensor set-up commands 140
// (read type and connection), 141 (write them) and 142 (read the trim data).

namespace qv {

class SimCommandTable;

void AddDeviceSpecificCommands(SimCommandTable& table);

}  // namespace qv
