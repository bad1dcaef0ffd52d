#pragma once
// The device's entry below the DTM's registry key, written by the module's self-registration:
// the DD class's sub-key with its "Description", which the DTM looks for when a frame gives it its
// environment, and its "DDVersion", which names the device type's identifiers.

namespace qv {

class RegistryHive;

void RegisterDtmDeviceKey(RegistryHive& hive);
// Removes the two values only: settings the user added to the sub-key stay.
void UnregisterDtmDeviceKey(RegistryHive& hive);

}  // namespace qv
