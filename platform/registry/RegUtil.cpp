#include "platform/registry/RegUtil.h"

#include "platform/automation/Variant.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv {

Variant GetRegValue(const RegistryKey& key, std::string_view valueName, const Variant& defaultValue) {
  try {
    return key.Value(valueName).Data();
  } catch (...) {
    return defaultValue;
  }
}

Variant GetRegValue(RegistryHive& hive, std::string_view keyPath, std::string_view valueName,
                    const Variant& defaultValue) {
  try {
    return hive.Value(keyPath, valueName).Data();
  } catch (...) {
    return defaultValue;
  }
}

Variant GetRegValue(std::string_view keyPath, std::string_view valueName, const Variant& defaultValue) {
  try {
    return GetRegValue(*RegistryHive::Default(), keyPath, valueName, defaultValue);
  } catch (...) {
    return defaultValue;
  }
}

}  // namespace qv
