#pragma once
// The device commands of whole-device settings on the simulated transmitter: 150 and 151 (A/D
// power line filter), 152 and 153 (meter), 155 (alarm and saturation levels), 160 and 161
// (suspension of non-PV alarms).

namespace qv {

class SimCommandTable;

void AddDeviceSettingCommands(SimCommandTable& table);

}  // namespace qv
