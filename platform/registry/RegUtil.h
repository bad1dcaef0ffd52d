#pragma once
// Reading one registry value with a default: never raises.

#include <string>
#include <string_view>

namespace qv {

class RegistryHive;
class RegistryKey;
class Variant;

// The data of the named value of the key; defaultValue when the key or the value is missing or
// anything on the way fails.
Variant GetRegValue(const RegistryKey& key, std::string_view valueName, const Variant& defaultValue);
// The same for a key path ("\HKEY_LOCAL_MACHINE\SOFTWARE\..."), in the process-wide hive or the
// given one.
Variant GetRegValue(std::string_view keyPath, std::string_view valueName, const Variant& defaultValue);
Variant GetRegValue(RegistryHive& hive, std::string_view keyPath, std::string_view valueName,
                    const Variant& defaultValue);

}  // namespace qv
