#pragma once
// The service commands of the simulated transmitter: fixed current mode and the output trims
// (40, 45, 46), reset (42), lock (71, 76), squawk (72), calibrator mode (180), alarm levels (189).

namespace qv {

class SimCommandTable;

void AddLoopServiceCommands(SimCommandTable& table);

}  // namespace qv
