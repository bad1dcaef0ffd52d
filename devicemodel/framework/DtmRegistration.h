#pragma once
// The device's entry below the DTM's registry key, written by the module's self-registration:
// the DD class's sub-key with its "Description", which the DTM looks for when a frame gives it its
// environment, its "DDVersion", which names the device type's identifiers, and those identifiers
// as numbers ("ManufacturerID", "DeviceID").

namespace qv {

class RegistryHive;

void RegisterDtmDeviceKey(RegistryHive& hive);
// Removes those values only: settings the user added to the sub-key stay.
void UnregisterDtmDeviceKey(RegistryHive& hive);

}  // namespace qv
