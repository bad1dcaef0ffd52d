#pragma once
// Communication statistics (95), the burst message configuration (103-105, 107-109; stored and
// read back, no burst is sent) and the read of all dynamic variables (110).

namespace qv {

class SimCommandTable;

void AddBurstCommands(SimCommandTable& table);

}  // namespace qv
