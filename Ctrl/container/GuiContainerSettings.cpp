/*
 * Reads the container's settings from the registry and never writes to it. OpenExisting and
 * ReadValue turn a missing key, a missing value or a failed access into an empty optional, and the
 * other functions build their fallbacks on that. These functions differ mainly in the order in
 * which they search the keys, so they can't be swapped for one another.
 */
#include "Ctrl/container/GuiContainerSettings.h"

#include "Ctrl/container/GuiContainerText.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv::guicontainer {
namespace {

std::optional<RegistryKey> OpenExisting(const std::string& path) {
  auto key = TryValue([&] { return RegistryHive::Default()->OpenKey(path); });
  if (!key || !TryValue([&] { return key->Exists(); }).value_or(false)) return std::nullopt;
  return key;
}

std::optional<Variant> ReadValue(const std::string& path, const std::string& valueName) {
  const auto key = OpenExisting(path);
  if (!key) return std::nullopt;
  // The outer optional is empty when the access fails, the inner one when the value is missing;
  // value_or merges both into one empty result. A value that exists counts as found even if its
  // content is empty, so it ends a caller's search.
  return TryValue([&]() -> std::optional<Variant> {
           if (!key->HasValue(valueName)) return std::nullopt;
           return key->Data(valueName);
         })
      .value_or(std::nullopt);
}

}  // namespace

// Without a dot, find returns npos and substr keeps the whole name.
std::string DDClassName(const std::string& serverName) { return serverName.substr(0, serverName.find('.')); }

std::string DDClassSubKey(const std::string& serverName) { return DDClassName(serverName) + ".DDDataModel"; }

// "Pump.dll" gives "Pump.DDDataModel", as DDClassSubKey does, but "Pump" gives "PumpDDDataModel"
// here and "Pump.DDDataModel" there.
std::string DDModelSubKey(const std::string& serverName) {
  const auto dot = serverName.find('.');
  return (dot == std::string::npos ? serverName : serverName.substr(0, dot + 1)) + "DDDataModel";
}

Variant ReadSetting(const std::string& key, const std::string& subKey, const std::string& valueName,
                    const Variant& defaultValue) {
  // The sub-key wins over the key here, while ReadContainerSetting asks the key first.
  if (auto value = ReadValue(key + "\\" + subKey, valueName)) return *value;
  if (auto value = ReadValue(key, valueName)) return *value;
  return defaultValue;
}

Variant ReadKeyValue(const std::string& key, const std::string& valueName, const Variant& defaultValue) {
  return ReadValue(key, valueName).value_or(defaultValue);
}

// All direct sub-keys are compared before the search goes one level deeper, so a direct match wins
// even if a nested one sits under an earlier sibling. Upper and lower case are treated alike, and
// the returned path has the spelling found in the registry.
std::optional<std::string> FindSubKey(const std::string& key, const std::string& subKeyName) {
  const auto root = OpenExisting(key);
  if (!root) return std::nullopt;
  const auto names = TryValue([&] { return root->SubKeyNames(); }).value_or(std::vector<std::string>{});
  const auto same = [&](const std::string& name) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter second name.
    return name.size() == subKeyName.size() &&
           std::equal(name.begin(), name.end(), subKeyName.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const auto& name : names) {
    if (same(name)) return key + "\\" + name;
  }
  for (const auto& name : names) {
    const auto inner = OpenExisting(key + "\\" + name);
    if (!inner) continue;
    for (const auto& innerName : TryValue([&] { return inner->SubKeyNames(); }).value_or(std::vector<std::string>{})) {
      if (same(innerName)) return key + "\\" + name + "\\" + innerName;
    }
  }
  return std::nullopt;
}

Variant ReadContainerSetting(const std::string& key, const std::optional<std::string>& subKeyPath,
                             const std::string& valueName, const Variant& defaultValue) {
  if (auto value = ReadValue(key, valueName)) return *value;
  if (subKeyPath) {
    if (auto value = ReadValue(*subKeyPath, valueName)) return *value;
  }
  return defaultValue;
}

// The names of the sub-keys don't matter; each is opened and its FUNCTIONID compared. The first
// match in the order of enumeration is returned.
std::optional<RegisteredFunction> GetRegisteredFunction(const std::string& key, std::int32_t functionId,
                                                        const std::string& ddKey) {
  const std::string functions = key + "\\" + ddKey + "\\Functions";
  const auto root = OpenExisting(functions);
  if (!root) return std::nullopt;
  for (const auto& name : TryValue([&] { return root->SubKeyNames(); }).value_or(std::vector<std::string>{})) {
    const std::string path = functions + "\\" + name;
    const auto id = ReadValue(path, "FUNCTIONID");
    // An entry whose FUNCTIONID is missing or isn't a number is skipped, and the search goes on.
    if (!id || !TryValue([&] { return id->ToLong() == functionId; }).value_or(false)) continue;
    RegisteredFunction found;
    found.label = ReadKeyValue(path, "LABEL", Variant("")).ToString();
    found.startObject = ReadKeyValue(path, "STARTOBJECT", Variant("")).ToString();
    const std::string control = ReadKeyValue(path, "STARTCONTROL", Variant("")).ToString();
    // "Trend" with the control "Lib.Ctl" becomes "Trend [Lib.Ctl]", the form that StripMenuName
    // and StripMenuGuiClass take apart.
    if (!control.empty()) found.startObject += " [" + control + "]";
    // A value that can't be converted counts as no online use.
    found.onlineUse = TryValue([&] { return ReadKeyValue(path, "ONLINEUSE", Variant(std::int32_t{0})).ToLong() != 0; })
                          .value_or(false);
    return found;
  }
  return std::nullopt;
}

bool IsRegisteredClass(const std::string& progId) {
  // The text becomes part of a registry path below, where a backslash would select another key, so
  // anything but letters, digits, "_" and "." is refused first.
  if (!IsProgIdText(progId)) return false;
  if (ClassRegistry::Instance().FindByProgId(progId)) return true;
  return OpenExisting("\\HKEY_CLASSES_ROOT\\" + progId + "\\CLSID").has_value();
}

}  // namespace qv::guicontainer
