#pragma once
// A registry key path: a root key and the names of the keys below it.
// Text form: "\HKEY_LOCAL_MACHINE\SOFTWARE\Quorvane\HART"; the leading backslash is optional and the
// short root names HKLM, HKCU and HKCR are accepted. Names compare without regard to letter case.

#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class RegistryRoot { LocalMachine, CurrentUser, ClassesRoot };

constexpr int RegistryRootCount = 3;

// "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT".
const char* RegistryRootName(RegistryRoot root);

struct RegistryKeyPath {
  RegistryRoot root = RegistryRoot::LocalMachine;
  std::vector<std::string> names;

  // Raises ComError E_INVALIDARG for an unknown root, an empty key name inside the path or a name
  // with control characters. One trailing backslash is accepted.
  static RegistryKeyPath Parse(std::string_view text);

  // "\HKEY_LOCAL_MACHINE\SOFTWARE\..." (with the leading backslash).
  std::string Text() const;

  RegistryKeyPath Child(const std::string& name) const;
};

// Registry names compare without regard to ASCII letter case; this is the form they compare in.
std::string RegistryFoldName(std::string_view name);
bool RegistryNamesEqual(std::string_view a, std::string_view b);

// A key or value name that can be stored: no control characters; key names also non-empty and
// without a backslash. The checks raise ComError E_INVALIDARG otherwise.
void CheckRegistryKeyName(std::string_view name);
bool IsRegistryKeyName(std::string_view name);
void CheckRegistryValueName(std::string_view name);

}  // namespace qv
