#pragma once
// The common-practice commands of the simulated transmitter: 33, 50 and 54.

namespace qv {

class SimCommandTable;

void AddCommonPracticeCommands(SimCommandTable& table);

}  // namespace qv
