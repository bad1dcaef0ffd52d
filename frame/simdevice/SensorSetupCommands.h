#pragma once
// The sensor set-up commands of the simulated transmitter (its own command numbers): 140
// (read type and connection), 141 (write them) and 142 (read the trim data).

namespace qv {

class SimCommandTable;

void AddSensorSetupCommands(SimCommandTable& table);

}  // namespace qv
