#include "devicemodel/framework/DtmRegistration.h"

#include <string>

#include "devicemodel/framework/DDDataModel.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryValue.h"

namespace qv {

namespace {
constexpr const char* kDescription = "Q480 V06.02";

std::string DeviceKey() { return std::string(kDtmRegistryKey) + "\\" + kDDDataModelProgId; }
}  // namespace

void RegisterDtmDeviceKey(RegistryHive& hive) {
  // Written only when it differs, so that an up-to-date read-only hive stays untouched.
  const auto current = hive.FindValue(RegistryKeyPath::Parse(DeviceKey()), "Description");
  if (current && current->Text() == kDescription) return;
  hive.SetString(DeviceKey(), "Description", kDescription);
}

void UnregisterDtmDeviceKey(RegistryHive& hive) {
  if (hive.FindValue(RegistryKeyPath::Parse(DeviceKey()), "Description")) hive.DeleteValue(DeviceKey(), "Description");
}

}  // namespace qv
