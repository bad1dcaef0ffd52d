#pragma once
// The device commands of whole-device settings on the simulated transmitter: 150 and 151 (A/D
// power line filter), 152 and 153 (meter), 155 and 189 (alarm and saturation levels), 160 and
// 161 (suspension of non-PV alarms), 176 and 177 (open-sensor hold-off), 178 and 179 (status
// log), 180 and 181 (calibrator mode), 186 to 188 (output response) and 196 and 198 (drift alert).

namespace qv {

class SimCommandTable;

void AddDeviceSettingCommands(SimCommandTable& table);

}  // namespace qv
