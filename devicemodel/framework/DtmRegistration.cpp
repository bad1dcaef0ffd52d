#include "devicemodel/framework/DtmRegistration.h"

#include <string>
#include <utility>

#include "devicemodel/framework/DDDataModel.h"
#include "devicemodel/variables/identity/DeviceIdentity.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryValue.h"

namespace qv {

namespace {
constexpr const char* kDescription = "Q480 V06.02";

std::string DeviceKey() { return std::string(kDtmRegistryKey) + "\\" + kDDDataModelProgId; }

// "HART-<manufacturer>-<device type>-<device revision>-<DD revision>": the DTM's information takes
// its second and third parts as the device type's identifiers, the numbers the device's identity
// check expects.
std::string DDVersion() {
  return "HART-" + std::to_string(device_identity::kMakerCode) + "-" + std::to_string(device_identity::kDeviceType) +
         "-06-02";
}

// The DTM's own functions besides the standard ones: the observe view of the process variables,
// started online by its function identifier (outside the standard ids and 20000-23000).
constexpr const char* kObserveFunctionKey = "\\Functions\\Observe";
constexpr std::uint32_t kObserveFunctionId = 30001;

// Written only when it differs, so that an up-to-date read-only hive stays untouched.
void SetText(RegistryHive& hive, const std::string& key, const char* name, const std::string& text) {
  const auto current = hive.FindValue(RegistryKeyPath::Parse(key), name);
  if (!current || current->Text() != text) hive.SetString(key, name, text);
}

void SetNumber(RegistryHive& hive, const std::string& key, const char* name, std::uint32_t value) {
  const auto current = hive.FindValue(RegistryKeyPath::Parse(key), name);
  if (!current || !current->IsNumber() || current->Number() != value) hive.SetDword(key, name, value);
}

}  // namespace

void RegisterDtmDeviceKey(RegistryHive& hive) {
  SetText(hive, DeviceKey(), "Description", kDescription);
  SetText(hive, DeviceKey(), "DDVersion", DDVersion());
  const std::string observe = DeviceKey() + kObserveFunctionKey;
  SetNumber(hive, observe, "FUNCTIONID", kObserveFunctionId);
  SetText(hive, observe, "LABEL", "Observe|de|Beobachten");
  SetText(hive, observe, "NAME", "Observe");
  SetNumber(hive, observe, "ONLINEUSE", 1);
  SetNumber(hive, observe, "PRINTABLE", 0);
  SetText(hive, observe, "STARTOBJECT", "__KVX__process_variables");
  SetText(hive, observe, "STARTCONTROL", "DtmCoreCtrl.ctrlObserve");
}

void UnregisterDtmDeviceKey(RegistryHive& hive) {
  for (const char* name : {"Description", "DDVersion"}) {
    if (hive.FindValue(RegistryKeyPath::Parse(DeviceKey()), name)) hive.DeleteValue(DeviceKey(), name);
  }
  hive.DeleteKeyTree(DeviceKey() + kObserveFunctionKey);
}

}  // namespace qv
