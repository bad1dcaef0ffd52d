/*
 * Reads one registry value and falls back to the caller's default when the lookup raises, by
 * running each lookup inside TryValue.
 */
#include "platform/registry/RegUtil.h"

#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv {

Variant GetRegValue(const RegistryKey& key, std::string_view valueName, const Variant& defaultValue) {
  return TryValue([&] { return key.Value(valueName).Data(); }).value_or(defaultValue);
}

Variant GetRegValue(RegistryHive& hive, std::string_view keyPath, std::string_view valueName,
                    const Variant& defaultValue) {
  return TryValue([&] { return hive.Value(keyPath, valueName).Data(); }).value_or(defaultValue);
}

Variant GetRegValue(std::string_view keyPath, std::string_view valueName, const Variant& defaultValue) {
  // The outer TryValue is needed for RegistryHive::Default(), which itself raises when
  // QUORVANE_REGISTRY is set but blank; the inner call covers the lookup.
  return TryValue([&] { return GetRegValue(*RegistryHive::Default(), keyPath, valueName, defaultValue); })
      .value_or(defaultValue);
}

}  // namespace qv
