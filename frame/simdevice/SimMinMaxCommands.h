#pragma once
// The min/max tracking commands of the simulated transmitter: 201 and 202 (tracking mode and
// tracked device variable of one parameter), 203 (its recorded minimum and maximum) and 204 (clear
// them).

namespace qv {

class SimCommandTable;

void AddMinMaxCommands(SimCommandTable& table);

}  // namespace qv
