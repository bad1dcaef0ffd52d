#include "devicemodel/framework/DtmRegistration.h"

#include <string>
#include <utility>

#include "devicemodel/framework/DDDataModel.h"
#include "devicemodel/framework/DeviceIdentity.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/fdt/FdtTypes.h"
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

// The DTM's own functions besides the standard ones, started online by their function identifiers
// (outside the standard ids and 20000-23000): the observe and the simulation view.
struct RegisteredFunction {
  const char* key;
  std::uint32_t id;
  const char* label;
  const char* name;
  const char* startObject;
  const char* startControl;
};
constexpr RegisteredFunction kFunctions[] = {
    {"\\Functions\\Observe", FdtFunctionId::RegisteredObserve, "Observe|de|Beobachten", "Observe",
     LibraryItem::ProcessVariables, "DtmCoreCtrl.ctrlObserve"},
    {"\\Functions\\Simulation", FdtFunctionId::RegisteredSimulation, "Simulation", "Simulation",
     LibraryItem::ProcessVariables, "DtmCoreCtrl.ctrlSimulation"},
};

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
  // The device type's identifiers, which the documentation's header reads from here.
  SetNumber(hive, DeviceKey(), "ManufacturerID", device_identity::kMakerCode);
  SetNumber(hive, DeviceKey(), "DeviceID", device_identity::kDeviceType);
  for (const auto& function : kFunctions) {
    const std::string key = DeviceKey() + function.key;
    SetNumber(hive, key, "FUNCTIONID", function.id);
    SetText(hive, key, "LABEL", function.label);
    SetText(hive, key, "NAME", function.name);
    SetNumber(hive, key, "ONLINEUSE", 1);
    SetNumber(hive, key, "PRINTABLE", 0);
    SetText(hive, key, "STARTOBJECT", function.startObject);
    SetText(hive, key, "STARTCONTROL", function.startControl);
  }
}

void UnregisterDtmDeviceKey(RegistryHive& hive) {
  for (const char* name : {"Description", "DDVersion", "ManufacturerID", "DeviceID"}) {
    if (hive.FindValue(RegistryKeyPath::Parse(DeviceKey()), name)) hive.DeleteValue(DeviceKey(), name);
  }
  for (const auto& function : kFunctions) hive.DeleteKeyTree(DeviceKey() + function.key);
}

}  // namespace qv
