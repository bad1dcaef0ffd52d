#pragma once
// An open key of a hive. The key is looked up afresh on every call, so a key deleted meanwhile
// raises HRESULT_ERROR_FILE_NOT_FOUND as a missing key does.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"

namespace qv {

class RegistryHive;
class Variant;

class RegistryKey {
public:
  RegistryKey(std::shared_ptr<RegistryHive> hive, RegistryKeyPath path);

  const std::shared_ptr<RegistryHive>& Hive() const { return hive_; }
  const RegistryKeyPath& KeyPath() const { return path_; }
  // "\HKEY_LOCAL_MACHINE\SOFTWARE\..." with the stored spelling of the names.
  std::string Path() const { return path_.Text(); }
  // The key's own name (the root name for a root key).
  std::string Name() const;
  bool Exists() const;

  // The values in their stored order.
  std::vector<RegistryValue> Values() const;
  RegistryValue Value(std::string_view name) const;  // "" is the default value
  bool HasValue(std::string_view name) const;
  // The value's data as a variant (a dword as Long, a text as String).
  Variant Data(std::string_view name) const;
  // Sub-key names sorted without regard to letter case.
  std::vector<std::string> SubKeyNames() const;
  RegistryKey OpenSubKey(std::string_view name) const;

  RegistryKey CreateSubKey(const std::string& name) const;
  void SetValue(RegistryValue value) const;
  void SetString(const std::string& name, const std::string& text) const;
  void SetDword(const std::string& name, std::uint32_t value) const;
  bool DeleteValue(std::string_view name) const;
  bool DeleteSubKeyTree(const std::string& name) const;

private:
  std::shared_ptr<RegistryHive> hive_;
  RegistryKeyPath path_;
};

}  // namespace qv
