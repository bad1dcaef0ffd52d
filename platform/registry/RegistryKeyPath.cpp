/*
 * Converts key paths between text and a root plus a list of names, and holds the naming rules that
 * go with them. Parse splits the text at backslashes, matches the first part against the root
 * aliases and checks each later part; Text joins them again. Comparison and folding change ASCII
 * letters only, whatever the locale. Failed checks raise E_INVALIDARG.
 */
#include "platform/registry/RegistryKeyPath.h"

#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

const char* const kSource = "Registry";

struct RootAlias {
  const char* name;
  RegistryRoot root;
};

// Parse keeps just the enum value, so a path given as HKLM is written back by Text as
// HKEY_LOCAL_MACHINE.
constexpr RootAlias kRootAliases[] = {
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine}, {"HKLM", RegistryRoot::LocalMachine},
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},   {"HKCU", RegistryRoot::CurrentUser},
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},   {"HKCR", RegistryRoot::ClassesRoot},
};

bool HasControlCharacter(std::string_view name) {
  for (const char c : name) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20;
    // the cast keeps non-ASCII names valid.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

}  // namespace

const char* RegistryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
  }
  return "";
}

std::string RegistryFoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

// Must apply the same mapping as RegistryFoldName: the tree finds sub-keys by folded name but
// values by this comparison.
bool RegistryNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool IsRegistryKeyName(std::string_view name) {
  return !name.empty() && name.find('\\') == std::string_view::npos && !HasControlCharacter(name);
}

void CheckRegistryKeyName(std::string_view name) {
  if (name.empty()) throw ComError(E_INVALIDARG, kSource, "A registry key name must not be empty");
  if (!IsRegistryKeyName(name)) {
    throw ComError(E_INVALIDARG, kSource,
                   "Invalid registry key name \"" + std::string(name) +
                       "\": backslashes and control characters are not allowed");
  }
}

// An empty name passes, as it names the default value, and so does a backslash, which is refused
// in key names only.
void CheckRegistryValueName(std::string_view name) {
  if (HasControlCharacter(name)) {
    throw ComError(E_INVALIDARG, kSource,
                   "Invalid registry value name \"" + std::string(name) +
                       "\": control characters are not allowed");
  }
}

RegistryKeyPath RegistryKeyPath::Parse(std::string_view text) {
  std::string_view rest = text;
  // One backslash at most is dropped from each end. A second one leaves an empty part, which fails
  // below as an unknown root or an empty key name.
  if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);

  std::vector<std::string_view> parts;
  while (true) {
    const auto pos = rest.find('\\');
    // Runs at least once, even for empty text, so parts.front() below always exists.
    // "\HKLM\SOFTWARE\" has become "HKLM\SOFTWARE" here and gives the parts "HKLM" and "SOFTWARE".
    parts.push_back(rest.substr(0, pos));
    if (pos == std::string_view::npos) break;
    rest.remove_prefix(pos + 1);
  }

  RegistryKeyPath path;
  bool rootFound = false;
  for (const auto& alias : kRootAliases) {
    if (RegistryNamesEqual(parts.front(), alias.name)) {
      path.root = alias.root;
      rootFound = true;
      break;
    }
  }
  if (!rootFound) {
    throw ComError(E_INVALIDARG, kSource,
                   "Invalid registry key path \"" + std::string(text) +
                       "\": it must begin with HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT");
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // Tested ahead of CheckRegistryKeyName so that the error quotes the whole path.
    if (parts[i].empty()) {
      throw ComError(E_INVALIDARG, kSource,
                     "Invalid registry key path \"" + std::string(text) + "\": empty key name");
    }
    CheckRegistryKeyName(parts[i]);
    path.names.emplace_back(parts[i]);
  }
  return path;
}

std::string RegistryKeyPath::Text() const {
  std::string text = "\\";
  text += RegistryRootName(root);
  for (const auto& name : names) {
    text += '\\';
    text += name;
  }
  return text;
}

// Goes down exactly one level: a name containing a backslash raises instead of being split.
RegistryKeyPath RegistryKeyPath::Child(const std::string& name) const {
  CheckRegistryKeyName(name);
  RegistryKeyPath child = *this;
  child.names.push_back(name);
  return child;
}

}  // namespace qv
