#pragma once
// Settings of one device variable that several commands write (by the PV's code or by a code of
// their own): damping, sensor serial number and the units, which every temperature of the device
// shares.

#include <cstdint>

namespace qv {

class SimDeviceState;

// Sets the damping in seconds: 0 when done, else the response code that refuses it.
std::uint8_t SetDamping(SimDeviceState& state, std::uint8_t code, float seconds);
// Sets the serial number (24 bits) of the variable's sensor.
void SetSerialNumber(SimDeviceState& state, std::uint8_t code, std::uint32_t serialNumber);
// Changes the device's temperature units; the range values follow into the new units.
void ChangeUnits(SimDeviceState& state, std::uint8_t units);

}  // namespace qv
