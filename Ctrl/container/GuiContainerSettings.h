#pragma once
// The GUI container's registry settings: values of the DTM key and of its DD-class sub-key, the
// functions registered for the DTM, and whether a configured ProgID names a registered class.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/automation/Variant.h"

namespace qv::guicontainer {

// The DD class: the device data model's file name before its first ".".
std::string DDClassName(const std::string& serverName);
// The DD-class sub-key of the function start: the DD class and ".DDDataModel".
std::string DDClassSubKey(const std::string& serverName);
// The DD-class sub-key of the binding and of the registered functions: the name up to and with its
// first "." and "DDDataModel" (the whole name and "DDDataModel" when it has no ".").
std::string DDModelSubKey(const std::string& serverName);

// valueName under key\subKey, else under key, else the default.
Variant ReadSetting(const std::string& key, const std::string& subKey, const std::string& valueName,
                    const Variant& defaultValue);
// valueName under key alone, else the default.
Variant ReadKeyValue(const std::string& key, const std::string& valueName, const Variant& defaultValue);
// The path of the sub-key named subKeyName among the sub-keys of key, else among the sub-keys of
// each sub-key of key (the first match); nothing when there is none.
std::optional<std::string> FindSubKey(const std::string& key, const std::string& subKeyName);
// valueName under key, else under the sub-key (when there is one), else the default.
Variant ReadContainerSetting(const std::string& key, const std::optional<std::string>& subKeyPath,
                             const std::string& valueName, const Variant& defaultValue);

// A function registered for the DTM under its DD-class key.
struct RegisteredFunction {
  std::string label;
  std::string startObject;  // menu name, with " [" STARTCONTROL "]" when a control is named
  bool onlineUse = false;
};
// The entry of the sub-key "Functions" of key\ddKey whose FUNCTIONID is the identifier.
std::optional<RegisteredFunction> GetRegisteredFunction(const std::string& key, std::int32_t functionId,
                                                        const std::string& ddKey);

// Whether the ProgID names a class this process or the registry hive knows.
bool IsRegisteredClass(const std::string& progId);

}  // namespace qv::guicontainer
