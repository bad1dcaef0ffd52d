#pragma once
// The universal commands of the simulated transmitter: 0-3, 6-9, 11-22, 38 and 48.

namespace qv {

class SimCommandTable;

void AddUniversalCommands(SimCommandTable& table);

}  // namespace qv
