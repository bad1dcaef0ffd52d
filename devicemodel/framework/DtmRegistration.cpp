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

}  // namespace

void RegisterDtmDeviceKey(RegistryHive& hive) {
  // Each written only when it differs, so that an up-to-date read-only hive stays untouched.
  const std::pair<const char*, std::string> values[] = {{"Description", kDescription}, {"DDVersion", DDVersion()}};
  for (const auto& [name, text] : values) {
    const auto current = hive.FindValue(RegistryKeyPath::Parse(DeviceKey()), name);
    if (!current || current->Text() != text) hive.SetString(DeviceKey(), name, text);
  }
}

void UnregisterDtmDeviceKey(RegistryHive& hive) {
  for (const char* name : {"Description", "DDVersion"}) {
    if (hive.FindValue(RegistryKeyPath::Parse(DeviceKey()), name)) hive.DeleteValue(DeviceKey(), name);
  }
}

}  // namespace qv
