/*
 * Turns each operation on a key into a call on the shared hive, passing the key's own path or a
 * child path built from it. No key contents are kept here, so every read asks the hive again.
 * Writes are const too, since they change the hive and leave the handle's hive pointer and path
 * alone.
 */
#include "platform/registry/RegistryKey.h"

#include "platform/automation/Variant.h"
#include "platform/registry/RegistryHive.h"

namespace qv {

RegistryKey::RegistryKey(std::shared_ptr<RegistryHive> hive, RegistryKeyPath path)
    : hive_(std::move(hive)), path_(std::move(path)) {}

std::string RegistryKey::Name() const {
  return path_.names.empty() ? std::string(RegistryRootName(path_.root)) : path_.names.back();
}

bool RegistryKey::Exists() const { return hive_->KeyExists(path_); }

std::vector<RegistryValue> RegistryKey::Values() const { return hive_->Values(path_); }

RegistryValue RegistryKey::Value(std::string_view name) const { return hive_->Value(path_, name); }

// Uses the lookup that returns an optional, because Value raises when the value is missing.
bool RegistryKey::HasValue(std::string_view name) const { return hive_->FindValue(path_, name).has_value(); }

Variant RegistryKey::Data(std::string_view name) const { return Value(name).Data(); }

std::vector<std::string> RegistryKey::SubKeyNames() const { return hive_->SubKeyNames(path_); }

RegistryKey RegistryKey::OpenSubKey(std::string_view name) const {
  CheckRegistryKeyName(name);
  return hive_->OpenKey(path_.Child(std::string(name)));
}

RegistryKey RegistryKey::CreateSubKey(const std::string& name) const { return hive_->CreateKey(path_.Child(name)); }

// The hive creates the key as needed, so setting a value can bring back a key deleted since this
// handle was opened.
void RegistryKey::SetValue(RegistryValue value) const { hive_->SetValue(path_, std::move(value)); }

void RegistryKey::SetString(const std::string& name, const std::string& text) const {
  hive_->SetValue(path_, RegistryValue::String(name, text));
}

void RegistryKey::SetDword(const std::string& name, std::uint32_t value) const {
  hive_->SetValue(path_, RegistryValue::Dword(name, value));
}

bool RegistryKey::DeleteValue(std::string_view name) const { return hive_->DeleteValue(path_, name); }

// Child rejects an empty name, so this call cannot end up deleting the key itself.
bool RegistryKey::DeleteSubKeyTree(const std::string& name) const { return hive_->DeleteKeyTree(path_.Child(name)); }

}  // namespace qv
