/*
 * Collects a DD class's additional functions from the registry, going through the sub-keys and
 * building one record for each. A lookup by identifier runs the same pass again, so nothing is
 * cached between calls.
 */
#include "Lib/businessobject/RegisteredFunctions.h"

#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv::RegisteredFunctions {

namespace {

// A failed read or conversion becomes nothing, so the function stays in the list but is not
// Complete().
std::optional<std::string> Text(const RegistryKey& key, const char* name) {
  return TryValue([&] { return CStr(key.Data(name)); });
}

bool Flag(const RegistryKey& key, const char* name) {
  return TryValue([&] { return key.HasValue(name) && CBool(key.Data(name)); }).value_or(false);
}

}  // namespace

std::vector<RegisteredFunction> Read(const std::string& DDClass) {
  std::vector<RegisteredFunction> functions;
  // The vector lives outside the lambda, so functions gathered before an error are still returned.
  TryStep([&] {
    const RegistryKey key =
        RegistryHive::Default()->OpenKey(std::string(kDtmRegistryKey) + "\\" + DDClass + ".DDDataModel\\Functions");
    if (!key.Exists()) return;
    for (const auto& name : key.SubKeyNames()) {
      const RegistryKey sub = key.OpenSubKey(name);
      const auto id = TryValue([&] { return CLng(sub.Data("FUNCTIONID")); });
      // Without an identifier the function could not be found or called, so only this sub-key is
      // skipped.
      if (!id) continue;
      RegisteredFunction function;
      function.FunctionID = *id;
      function.Label = Text(sub, "LABEL");
      function.Name = Text(sub, "NAME");
      function.Help = sub.HasValue("HELP") ? Text(sub, "HELP").value_or("") : std::string();
      function.OnlineUse = Flag(sub, "ONLINEUSE");
      function.Printable = Flag(sub, "PRINTABLE");
      functions.push_back(std::move(function));
    }
  });
  return functions;
}

// When two sub-keys share an identifier, the first in enumeration order wins. The result may lack
// a label or name.
std::optional<RegisteredFunction> Find(const std::string& DDClass, std::int32_t FunctionID) {
  for (auto& function : Read(DDClass)) {
    if (function.FunctionID == FunctionID) return function;
  }
  return std::nullopt;
}

}  // namespace qv::RegisteredFunctions
