#pragma once
// The device-variable trim commands of the simulated transmitter: 80 (trim points), 81 (trim
// guidelines), 82 (write a trim point) and 83 (reset the trim). Only the two sensors have a trim.

namespace qv {

class SimCommandTable;

void AddTrimCommands(SimCommandTable& table);

}  // namespace qv
