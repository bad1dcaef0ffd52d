#pragma once
// The service commands of the simulated transmitter: 40 (fixed current), 41 (self test), 42
// (device reset), 45 and 46 (output trim), 59 (response preambles), 71 (lock), 72 (squawk) and 76
// (lock state).

namespace qv {

class SimCommandTable;

void AddServiceCommands(SimCommandTable& table);

}  // namespace qv
